#pragma once
// OrlandoHandler: one dome tower of a dome group. A hit asks the street to count the group's chain; the street
// then turns the group's towers one after another: a fast half-spin, then the tower swings round to show its
// lit side (yaw 180) and stays so until the group's pass ends and it turns back (yaw 0).
#include "game/core/timer_count.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class OrlandoHandler : public WiScoringObjects {
public:
    OrlandoHandler() { pauseCountdowns({&DelayTimer}); }
    engine::Ref<engine::SceneObject> mytransform;
    int _idoomindex = 1;  ///< 1: a tower of dome group 2; any other value: group 1
    bool _bRotateTowerPart = false;
    TimerCount DelayTimer;
    bool mbIsHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// The turn: a fast spin for 0.5 s, then the swing round to the lit side.
    void changeStateToNormal();
    /// The turn effect, 1 unit below the tower.
    void showParticleForRotation();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    void setYaw(float yaw);
    float mfYaw_ = 0;  // local yaw, degrees, kept unwrapped so the fast spin can go on past 360
};

}  // namespace game
