#pragma once
// MillFanHandler: the windmill. The hub (FANCENTER) turns its sails all the time, slowing down while the round
// runs and spinning up again when hit; a wing (FAN) hit breaks the wing off and counts towards the wing chain,
// whose completion releases four rewards; the tower (TOWER) only scores.
#include <span>

#include "game/streets/sa_scoring_objects.h"

namespace game {

class MillFanHandler : public SAScoringObjects {
public:
    enum class MILLOBJECTS : int { FANCENTER = 0, FAN = 1, TOWER = 2 };
    friend std::span<const char* const> enumNames(MILLOBJECTS) {
        static constexpr const char* k[] = {"FANCENTER", "FAN", "TOWER"};
        return k;
    }

    MILLOBJECTS _eMILLOBJECTS = MILLOBJECTS::FANCENTER;
    engine::Transform* mytransform = nullptr;
    float mSpeedMultiplier = 10;  ///< hub: turning speed is _fSpeedToRotate x this
    float mSpeedToReduce = 2;     ///< per second, while the round runs
    float mMaxMulValue = 10;
    float mSpeedToInc = 50;       ///< per second, after a hit
    engine::Vec3 mBonusPositionToGenerate{-13, 15, 30};
    engine::Vec3 mRotationNeededToBonus{0, 145, 270};
    engine::Ref<engine::SceneObject> gBonusObjGenerated;  ///< hub: the wing bonus still in play

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void gameEvent();  ///< GameStart: the hub starts slowing down
    /// Hub hit: the single wing bonus once the wing chain is complete and none is in play.
    void wingCompletionCheck();
    /// Wing hit: counts the wing; the fourth completes the chain.
    void wingChainStep();
    /// Wing hit: the wing flies off and is removed 1.5 s later.
    void breakOff(engine::Vec3 PointCollided);

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    engine::Vec3 templatePosition_{0, 0, 0};
    bool listening_ = false;
};

}  // namespace game
