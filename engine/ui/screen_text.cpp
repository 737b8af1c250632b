#include "engine/ui/screen_text.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"

namespace engine {

ENGINE_COMPONENT(ScreenText);

ScreenText::ScreenText() { style_.anchor = TextAnchor::UpperLeft; }

void ScreenText::fields(Fields& f) {
    f("text", text_);
    f("font", style_.font, AssetKind::Font);
    f("fontSize", style_.pixelSize);
    f("color", style_.color);
    f("outlineColor", outlineColor_);
    f("outlineWidth", outlineWidth_);
    f("anchor", style_.anchor);
    f("alignment", alignment_);
    f("pixelOffset", pixelOffset_);
    f("lineSpacing", style_.lineSpacing);
}

TextLayout ScreenText::layout(Rect viewport) const {
    const Vec2 a = anchor();
    const Vec2 point{viewport.x + a.x * viewport.width + pixelOffset_.x, viewport.y + a.y * viewport.height + pixelOffset_.y};
    return layoutText(ui().fonts().font(style_.font), text_, style_.pixelSize, style_.lineSpacing, style_.anchor,
                      alignment_, point);
}

Rect ScreenText::pixelRect(Rect viewport) const { return layout(viewport).rect; }

}  // namespace engine
