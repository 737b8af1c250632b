/*
 * Turns an object's transform into a screen anchor and depth, and ties an element's visibility to
 * the scene's ScreenUI. Enabling registers the element there and disabling removes it; in between,
 * the calls without a viewport ask that ScreenUI which rectangle the object's layer is shown in.
 */
#include "engine/ui/screen_element.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_ui.h"

namespace engine {

Vec2 ScreenElement::anchor() const {
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

float ScreenElement::depth() const { return transform().position().z; }

Rect ScreenElement::screenRect() const {
    const Screen& s = context().screen;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect ScreenElement::shownViewport() const {
    const ScreenUI* s = scene().findSystem<ScreenUI>();
    // A scene without a ScreenUI has no layers to ask, so the whole screen is used.
    return s ? s->viewportFor(object().layer()) : screenRect();
}

Rect ScreenElement::pixelRect() const { return pixelRect(shownViewport()); }

bool ScreenElement::hitTest(Vec2 p) const { return hitTest(p, shownViewport()); }

bool ScreenElement::hitTest(Vec2 p, Rect viewport) const { return isActiveAndEnabled() && pixelRect(viewport).contains(p); }

ScreenUI& ScreenElement::ui() const { return scene().system<ScreenUI>(); }

void ScreenElement::onEnable() { ui().add(*this); }
void ScreenElement::onDisable() {
    if (auto* s = scene().findSystem<ScreenUI>()) s->remove(*this);
}

}  // namespace engine
