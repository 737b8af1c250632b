#include "game/gui/gui_item_text.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "game/gui/resizing_viewport.h"

namespace game {

ENGINE_COMPONENT(GUIItemText);

void GUIItemText::start() {
    meGUIItemType = eGUI_ITEM_TYPE::Text;
    if (!mbInitialized) Init();
}

void GUIItemText::update() {
    if (!_bResizeRelativelyWithScreen) return;
    ResizingViewport* vp = ResizingViewport::current();
    if (!vp) return;
    auto* text = getComponent<engine::ScreenText>();
    if (!text) return;
    if (!mbTextBaseRead) {
        mbTextBaseRead = true;
        mfBaseSize = text->fontSize();
        mvBaseOffset = text->pixelOffset();
        mfBaseOutline = text->outlineWidth();
    }
    const float ratio = vp->currentRatio();
    const engine::Vec2 scale = drawnScale();
    if (ratio == mfAppliedRatio && scale == mvAppliedScale) return;
    mfAppliedRatio = ratio;
    mvAppliedScale = scale;
    // A text grows with its scale y (a pop-in); its offset follows both scales.
    text->setFontSize(mfBaseSize * ratio * scale.y);
    text->setPixelOffset(mvBaseOffset * ratio * scale);
    text->setOutline(text->outlineColor(), mfBaseOutline * ratio * scale.y);
}

}  // namespace game
