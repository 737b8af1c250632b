#pragma once
// A picture item: follows the viewport ratio every frame.
#include "game/gui/gui_item.h"

namespace game {

class GUIItemImage : public GUIItem {
public:
    void start() override;
    void update() override { UpdateSizeWithViewPort(); }
};

}  // namespace game
