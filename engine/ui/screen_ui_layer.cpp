/*
 * Links a camera on the same object to the scene's ScreenUI, giving the rectangle and the object
 * layers that its elements are drawn in. Both are read from the camera on each call, so changes to
 * it need no new registration; without a camera the layer covers the whole screen and every object
 * layer.
 */
#include "engine/ui/screen_ui_layer.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"

namespace engine {

ENGINE_COMPONENT(ScreenUILayer);

Camera* ScreenUILayer::camera() const { return getComponent<Camera>(); }

Rect ScreenUILayer::viewport() const {
    if (Camera* c = camera()) return c->pixelRect();
    const Screen& s = context().screen;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

std::uint32_t ScreenUILayer::layerMask() const {
    Camera* c = camera();
    return c ? static_cast<std::uint32_t>(c->cullingMask()) : ~0u;
}

ScreenElement* ScreenUILayer::hitTest(Vec2 p) const {
    const Rect v = viewport();
    // The layer clips its drawing to the viewport, so a point outside it must not hit an element
    // that reaches past the edge.
    if (!isActiveAndEnabled() || !v.contains(p)) return nullptr;
    return scene().system<ScreenUI>().hitTest(p, v, layerMask());
}

void ScreenUILayer::onEnable() { scene().system<ScreenUI>().addLayer(*this); }
void ScreenUILayer::onDisable() {
    if (auto* ui = scene().findSystem<ScreenUI>()) ui->removeLayer(*this);
}

}  // namespace engine
