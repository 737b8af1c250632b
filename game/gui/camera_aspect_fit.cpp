/*
 * Widens a perspective camera's vertical angle on narrow screens so that its horizontal view stays
 * as framed. awake settles the framed angle before the first refresh can change the camera; each
 * refresh then starts from that stored angle, so repeated fits do not add up.
 */
#include "game/gui/camera_aspect_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

ENGINE_COMPONENT(CameraAspectFit);

void CameraAspectFit::fields(engine::Fields& f) {
    f("mfFramedAspect", mfFramedAspect);
    f("mfFramedFieldOfView", mfFramedFieldOfView);
    f("mfMaxFieldOfView", mfMaxFieldOfView);
}

float CameraAspectFit::fieldOfViewFor(float framedFov, float framedAspect, float aspect, float maxFov) {
    // Written as negated tests so that NaN is caught along with zero and negative shapes.
    if (!(aspect > 0.f) || !(framedAspect > 0.f) || aspect >= framedAspect) return framedFov;
    constexpr float kDeg = 3.14159265358979f / 180.f;
    // The same half-width at unit distance: tan(h/2) = tan(v/2) * aspect, held at the framed value.
    const float halfWidth = std::tan(framedFov * 0.5f * kDeg) * framedAspect;
    // A framed 60 degrees at 16:9 gives a half-width of about 1.026; on a 4:3 screen that needs
    // about 75.2 degrees.
    const float fov = 2.f * std::atan(halfWidth / aspect) / kDeg;
    // The ceiling is never below the framed angle, so a small maxFov cannot narrow the view.
    return std::min(std::max(fov, framedFov), std::max(maxFov, framedFov));
}

void CameraAspectFit::awake() {
    engine::Camera* cam = getComponent<engine::Camera>();
    if (!cam) {
        engine::logf("CameraAspectFit on \"%s\": no camera on this object, nothing to fit", object().name().c_str());
        return;
    }
    if (mfFramedFieldOfView <= 0.f) mfFramedFieldOfView = cam->fieldOfView();
    refresh();
}

void CameraAspectFit::refresh() {
    engine::Camera* cam = getComponent<engine::Camera>();
    if (!cam || cam->orthographic() || mfFramedFieldOfView <= 0.f) return;
    const float fov = fieldOfViewFor(mfFramedFieldOfView, mfFramedAspect, cam->aspect(), mfMaxFieldOfView);
    if (std::abs(cam->fieldOfView() - fov) > 1e-4f) cam->setFieldOfView(fov);
}

}  // namespace game
