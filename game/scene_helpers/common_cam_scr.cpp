#include "game/scene_helpers/common_cam_scr.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/scene_helpers/diagnostics_placeholders.h"

namespace game {

ENGINE_COMPONENT(CommonCamScr);

void CommonCamScr::fields(engine::Fields& f) {
    f("_clientTransform", _clientTransform);
    f("_removeVsync", _removeVsync);
    f("_fastestFrameRate", _fastestFrameRate);
    f("_camOffset", _camOffset);
    f("_fpsEnabled", _fpsEnabled);
    f("_statsDisplay", _statsDisplay);
    f("_smoothFollow", _smoothFollow);
    f("_defaultFrameRate", _defaultFrameRate);
    f("_limitX", _limitX);
    f("_limitY", _limitY);
    f("_camLimitX", _camLimitX);
    f("_camLimitY", _camLimitY);
    f("speedVec", speedVec);
}

void CommonCamScr::setTargetFrameRate(int fps) { context().screen.targetFrameRate = fps; }

void CommonCamScr::start() {
    if (_fastestFrameRate) {
        setTargetFrameRate(-1);
        _defaultFrameRate = -1;
    } else {
        setTargetFrameRate(_defaultFrameRate);
    }
    _curFrameRate = _defaultFrameRate;
    if (_removeVsync) context().screen.vsync = false;
    if (_fpsEnabled && !getComponent<FpsScr>()) object().addComponent<FpsScr>();
    if (_statsDisplay && !getComponent<DetectLeaks>()) object().addComponent<DetectLeaks>();
    previousPos = transform().position();
}

engine::Vec3 CommonCamScr::smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                                      float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const engine::Vec3 change = current - target;
    const engine::Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    engine::Vec3 out = target + (change + temp) * decay;
    // No overshoot: a step that passes the target stops on it.
    if (glm::dot(target - current, out - target) > 0) {
        out = target;
        velocity = engine::Vec3{0.f};
    }
    return out;
}

void CommonCamScr::lateUpdate() {
    if (_defaultFrameRate != _curFrameRate) {
        if (_defaultFrameRate < 0) _defaultFrameRate = 0;
        setTargetFrameRate(_defaultFrameRate);
        _curFrameRate = _defaultFrameRate;
    }
    engine::SceneObject* client = _clientTransform.get();
    if (!client) return;
    engine::Vec3 goal = client->transform().position() + _camOffset;
    if (_limitX) goal.x = std::clamp(goal.x, _camLimitX.x, std::max(_camLimitX.x, _camLimitX.y));
    if (_limitY) goal.y = std::clamp(goal.y, _camLimitY.x, std::max(_camLimitY.x, _camLimitY.y));
    if (_smoothFollow) {
        goal = smoothDamp(previousPos, goal, speedVec, kSmoothTime, static_cast<float>(time().delta()));
        previousPos = goal;
    }
    transform().setPosition(goal);
}

}  // namespace game
