#pragma once
// HotelHandler: the parts of the South Africa hotel. One component plays four roles, chosen by its type: the
// front (scores), the cloud board letters (blink while hittable; six counted hits complete a chain with two
// rewards; a hit knocks the letter off), the door (opens, lets one man out, closes, opens again) and the
// chimney (shakes and throws a bonus from a small set of slots).
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "game/core/level_types.h"
#include "game/core/timer_count.h"
#include "game/streets/sa_scoring_objects.h"

namespace game {

/// A place a chimney bonus flies to and the kind it may be.
struct BONUSVALUES {
    engine::Vec3 _GenerationPoint{0, 0, 0};
    BONUSAMOUNTTYPE _BonusType = BONUSAMOUNTTYPE::_100score;
    void fields(engine::Fields& f) {
        f("_GenerationPoint", _GenerationPoint);
        f("_BonusType", _BonusType);
    }
};

class HotelHandler : public SAScoringObjects {
public:
    HotelHandler() { pauseCountdowns({&DoorTimerCount, &InstantiatingScoreTimer}); }
    enum class HOTELELEMENTTYPE : int { HOTEL = 0, CLOUD9 = 1, DOOR = 2, CHIMNEY = 3 };
    friend std::span<const char* const> enumNames(HOTELELEMENTTYPE) {
        static constexpr const char* k[] = {"HOTEL", "CLOUD9", "DOOR", "CHIMNEY"};
        return k;
    }

    HOTELELEMENTTYPE _eHOTELELEMENTTYPE = HOTELELEMENTTYPE::HOTEL;
    std::vector<BONUSVALUES> BonusValue;      ///< chimney: kinds and the four slot points
    engine::Material _glowMaterial, _offMaterial;  ///< cloud board: the two looks of blinking (first child)
    float _fdelayTime = 0;
    int _ncountIndex = 0;
    engine::Transform* mytransform = nullptr;
    float closingAngle = 0, openAngle = 65;      ///< door yaw, degrees
    float mOpeningTime = 4, mClosingTime = 1;    ///< s
    TimerCount DoorTimerCount;
    int mDoorStateIndex = 1;  ///< 1: the next timer closes the door, 2: it opens it
    bool mIsChangeMaterial = false;
    engine::Vec3 mGenerationPointForChimney{-13.3f, 4.5f, 23};
    engine::Vec3 mRoationInPointForChimney{0, -40, -90};
    engine::Vec3 mVGenerationPointForCloud9Bonus1{-5.5f, 5.5f, 25};
    engine::Vec3 mVGenerationPointForCloud9Bonus2{-5.5f, 9.5f, 25};
    engine::Vec3 mVRotationforCloud9Bonus1{0, 0, 270};
    engine::Vec3 mVRotationforCloud9Bonus2{0, 0, 270};
    std::vector<engine::Ref<engine::SceneObject>> gBonusObjGenertated;  ///< chimney bonus slots (at most 4)
    TimerCount InstantiatingScoreTimer;

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void gameEvent();  ///< GameStart: a cloud board becomes hittable
    /// Cloud board chain step: counts, completes the chain at Cloud9Total, shows the growing score.
    void cloudChainStep();
    /// The chimney's bonus, thrown when InstantiatingScoreTimer runs out.
    void releaseChimneyBonus();

    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;

private:
    engine::Routine blink();
    void doorStep(float dt);
    float mDoorYaw_ = 0;
    bool listening_ = false;
};

}  // namespace game
