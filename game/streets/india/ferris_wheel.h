#pragma once
// FerrisWheel: the bazaar's giant wheel and its cabins. The wheel turns slowly about its own axle; a direct
// hit spins it up to a whirl and it winds down again (a bomb blast does not move it). Cabins take the ball
// without a reaction. A ball that gets through the wheel ends in the trigger behind it, without a hit.
#include <span>

#include "game/core/timer_count.h"
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class FerrisWheel : public IndiaStreetScoringObjects {
public:
    FerrisWheel() { pauseCountdowns({&WheelTimerCount}); }
    enum class FERRISWHEELTYPE : int { WHEEL = 0, CABIN = 1 };
    friend std::span<const char* const> enumNames(FERRISWHEELTYPE) {
        static constexpr const char* k[] = {"WHEEL", "CABIN"};
        return k;
    }

    FERRISWHEELTYPE eFerrisWheelType = FERRISWHEELTYPE::WHEEL;
    engine::Transform* mytransform = nullptr;
    float mNormalSpeed = 0;         ///< degrees per second at rest: the starting _fSpeedToRotate
    float mFastSpeed = 550;         ///< degrees per second after a hit
    float mSpeedToIncrease = 10;    ///< degrees per second, per physics step, spinning up
    float mSpeedToDecrease = 0.5f;  ///< degrees per second, per physics step, winding down
    TimerCount WheelTimerCount;
    bool mbISHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
