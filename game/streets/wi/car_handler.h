#pragma once
// CarHandler: the car that drives past on the West Indies road. It drives forward along its own axis with its
// wheels turning, scores when the ball hits it, and after its life books the next car 7 to 9 s later.
#include "engine/scene/math.h"
#include "game/core/timer_count.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class CarHandler : public WiScoringObjects {
public:
    float _fSpeed = 12.f;            ///< wheel turn, degrees per physics step
    float _CarLifeTimeValue = 7.f;   ///< s on the road
    engine::Ref<engine::SceneObject> mytransform;
    /// "Low_Camaro_tyre1" front left, "Low_Camaro_tyre2" front right, "Low_Camaro_tyre4" back left,
    /// "Low_Camaro_tyre3" back right.
    engine::Ref<engine::SceneObject> _FrontLeft, _FrontRight, _BackLeft, _BackRight;
    TimerCount _CarLifeTime;
    bool mbISHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void Pause();
    void Resume();
    void Replay();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace game
