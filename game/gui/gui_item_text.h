#pragma once
// A text item. Its screen text is authored at the reference size; while a viewport ratio exists the text's
// size, outline and pixel offset follow the ratio and the item's scale, as images' rectangles do, so texts
// keep their place inside buttons and panels at any screen size.
#include "engine/scene/math.h"
#include "game/gui/gui_item.h"

namespace game {

class GUIItemText : public GUIItem {
public:
    void start() override;
    void update() override;

private:
    bool mbTextBaseRead = false;
    float mfBaseSize = 0.f;
    float mfBaseOutline = 0.f;
    engine::Vec2 mvBaseOffset{0.f};
    float mfAppliedRatio = -1.f;
    engine::Vec2 mvAppliedScale{-1.f};
};

}  // namespace game
