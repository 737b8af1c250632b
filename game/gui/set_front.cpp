/*
 * Sizes a plane once, at start, from a camera's perspective: the height comes from the field of
 * view and the distance, the width from that height times the aspect. Later camera changes are not
 * followed.
 */
#include "game/gui/set_front.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_COMPONENT(SetFront);

void SetFront::fields(engine::Fields& f) {
    f("_SetXScale", _SetXScale);
    f("_SetYScale", _SetYScale);
    f("depth", depth);
    f("activeCamera", activeCamera);
}

float SetFront::viewHeight(float fieldOfViewDegrees, float nearPlane, float d) {
    // The constant turns degrees into radians. At 90 degrees, near 1 and depth 4, the height is 2
    // * 5 * 1 = 10.
    return 2.f * (nearPlane + d) * std::tan(fieldOfViewDegrees * 0.017453292f * 0.5f);
}

void SetFront::start() {
    engine::Camera* cam = activeCamera ? activeCamera->getComponent<engine::Camera>() : engine::Camera::main(scene());
    if (!cam) return;
    const float h = viewHeight(cam->fieldOfView(), cam->nearClipPlane(), depth);
    const engine::Vec3 s = transform().localScale();
    XscaleFActor = _SetXScale ? h * cam->aspect() : s.x;
    YscaleFactor = _SetYScale ? h : s.y;
    transform().setLocalScale({XscaleFActor, YscaleFactor, s.z});
}

}  // namespace game
