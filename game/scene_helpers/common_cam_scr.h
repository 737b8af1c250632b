#pragma once
// The camera's frame-rate policy and follow behaviour. When it starts it asks for the fastest frame rate the
// platform allows (or `_defaultFrameRate`), can switch vertical sync off and attach the frame-rate meters;
// a later change of `_defaultFrameRate` is applied the next frame. With a client it follows the client's
// position plus an offset, clamped to limits on x and y, optionally smoothed (critically damped, 0.2 s).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class CommonCamScr : public engine::Component {
public:
    static constexpr float kSmoothTime = 0.2f;  ///< s, of the smoothed follow

    engine::Ref<engine::SceneObject> _clientTransform;  ///< followed object; may be empty
    bool _removeVsync = true;
    bool _fastestFrameRate = true;
    engine::Vec3 _camOffset{0.f};
    bool _fpsEnabled = false, _statsDisplay = false, _smoothFollow = false;
    int _defaultFrameRate = 50;  ///< frames a second; negative: as fast as possible
    int _curFrameRate = 50;
    bool _limitX = false, _limitY = false;
    engine::Vec2 _camLimitX{0.f}, _camLimitY{0.f};  ///< minimum, maximum
    engine::Vec3 speedVec{1, 0, 0};                 ///< velocity of the smoothed follow
    engine::Vec3 previousPos{0.f};

    void start() override;
    void lateUpdate() override;
    void fields(engine::Fields& f) override;

    /// Critically damped step from `current` towards `target` (velocity carried in `velocity`).
    static engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                                   float smoothTime, float dt);

private:
    void setTargetFrameRate(int fps);
};

}  // namespace game
