#include "game/gui/gui_item_text.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"
#include "game/gui/resizing_viewport.h"
#include "game/gui/text_fit.h"

namespace game {

ENGINE_COMPONENT(GUIItemText);

void GUIItemText::start() {
    meGUIItemType = eGUI_ITEM_TYPE::Text;
    if (!mbInitialized) Init();
}

void GUIItemText::fields(engine::Fields& f) {
    GUIItem::fields(f);
    f("_FitBox", _FitBox);
    f("_MinFontSize", _MinFontSize);
}

void GUIItemText::update() {
    const bool fitting = _FitBox.x > 0 && _FitBox.y > 0;
    ResizingViewport* vp = _bResizeRelativelyWithScreen ? ResizingViewport::current() : nullptr;
    if (!vp && !fitting) return;
    auto* text = getComponent<engine::ScreenText>();
    if (!text) return;
    if (!mbTextBaseRead) {
        mbTextBaseRead = true;
        mfBaseSize = text->fontSize();
        mvBaseOffset = text->pixelOffset();
        mfBaseOutline = text->outlineWidth();
    }
    const float ratio = vp ? vp->currentRatio() : 1.f;
    const engine::Vec2 scale = vp ? drawnScale() : engine::Vec2{1.f};
    const bool rewritten = fitting && text->text() != mStrFitted;
    if (ratio == mfAppliedRatio && scale == mvAppliedScale && !rewritten) return;
    mfAppliedRatio = ratio;
    mvAppliedScale = scale;
    // A text grows with its scale y (a pop-in); its offset follows both scales.
    text->setFontSize(mfBaseSize * ratio * scale.y);
    text->setPixelOffset(mvBaseOffset * ratio * scale);
    text->setOutline(text->outlineColor(), mfBaseOutline * ratio * scale.y);
    if (fitting) fit(*text, ratio, scale);
}

void GUIItemText::fit(engine::ScreenText& text, float ratio, engine::Vec2 scale) {
    if (text.text() != mStrFitted) mStrSource = text.text();
    // Fitted at the reference size and drawn scaled, so the breaks stay put while the text pops in.
    // The fit depends only on the text, its font and the box, never on the screen ratio or the pop-in scale.
    if (!mbFitted || mStrFittedFrom != mStrSource || mStrFittedFont != text.font() || mvFittedBox != _FitBox ||
        mfFittedBase != mfBaseSize || mfFittedSpacing != text.style().lineSpacing) {
        const engine::Font& font = scene().system<engine::ScreenUI>().fonts().font(text.font());
        const float floor = _MinFontSize > 0 ? _MinFontSize : mfBaseSize;
        const FittedText fitted = fitTextToBox(font, mStrSource, mfBaseSize, floor, text.style().lineSpacing, _FitBox);
        mStrFitted = fitted.text;
        mfFittedSize = fitted.size;
        mStrFittedFrom = mStrSource;
        mStrFittedFont = text.font();
        mvFittedBox = _FitBox;
        mfFittedBase = mfBaseSize;
        mfFittedSpacing = text.style().lineSpacing;
        mbFitted = true;
    }
    if (text.text() != mStrFitted) text.setText(mStrFitted);
    text.setFontSize(mfFittedSize * ratio * scale.y);
    if (mfBaseSize > 0) text.setOutline(text.outlineColor(), mfBaseOutline * mfFittedSize / mfBaseSize * ratio * scale.y);
}

}  // namespace game
