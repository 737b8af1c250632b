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
    if (ratio == mfAppliedRatio) return;
    mfAppliedRatio = ratio;
    text->setFontSize(mfBaseSize * ratio);
    text->setPixelOffset(mvBaseOffset * ratio);
    text->setOutline(text->outlineColor(), mfBaseOutline * ratio);
}

}  // namespace game
