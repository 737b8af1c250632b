#pragma once
// "EmptyScreen": shown in the customisation slot to clear it (nothing on it); the sound goes back to the
// device's speaker and the banner is hidden.
#include "game/gui/gui_items_manager.h"

namespace game {

class EmptyScreenManager : public GUIItemsManager {
public:
    void start() override;
};

}  // namespace game
