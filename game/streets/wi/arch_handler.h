#pragma once
// ArchHandler: the clock, the light boards and the arch over the West Indies street. The clock's hands tick
// round and its head turns slowly until the round starts; a hit spins it fast until it winds down and drops a
// token (a bigger one from the third hit on). A light board chases its six lamps until the round starts; then
// each hit lights one more lamp (all go dark on the sixth) and throws a reward out to one of four slots. The
// arch itself only sways and scores.
#include <span>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/math.h"
#include "game/core/level_types.h"
#include "game/core/timer_count.h"
#include "game/streets/wi_scoring_objects.h"

namespace game {

class ArchHandler : public WiScoringObjects {
public:
    ArchHandler() { pauseCountdowns({&ChangematTimer, &ScoringTimer}); }
    enum class animType : int { _tClock = 0, _tBoard = 1, _tarch = 2 };
    friend std::span<const char* const> enumNames(animType) {
        static constexpr const char* k[] = {"_tClock", "_tBoard", "_tarch"};
        return k;
    }
    /// A board reward slot: where the reward flies to and how it is turned there.
    struct GENERATIONPOINTCLASS {
        engine::Vec3 GenerationPoints{0, 0, 0};
        engine::Vec3 GenerationPointsEulers{0, 0, 270};
        void fields(engine::Fields& f) {
            f("GenerationPoints", GenerationPoints);
            f("GenerationPointsEulers", GenerationPointsEulers);
        }
    };

    animType _eanimType = animType::_tClock;
    engine::Material _glowMaterial, _normalMaterial;  ///< board: lit and dark lamps
    int dir = 1;                                      ///< clock: turning direction of the head
    engine::Vec3 AxisToRotate{0, 1, 0};               ///< clock: own axis the head turns about
    std::vector<GENERATIONPOINTCLASS> _GenerationValues;  ///< board: the four reward slots
    std::vector<engine::Ref<engine::SceneObject>> BonusObjectsGenerated;  ///< board: rewards in the slots
    std::vector<BONUSAMOUNTTYPE> _BonusTypes{BONUSAMOUNTTYPE::_10000score, BONUSAMOUNTTYPE::_ScoreMultiplier,
                                             BONUSAMOUNTTYPE::_5000score};  ///< board: kinds drawn from
    engine::Ref<engine::SceneObject> mytransform;
    engine::Ref<engine::SceneObject> _tSecondHand, _tMinutesHand, _tHoursHand;
    float _fspeed = 10;      ///< clock: second hand, degrees per physics step
    float _varToChange = 10; ///< clock: spin boost after a hit, falling by 0.1 a step
    int _iBoardIndex = 0;    ///< board: the lamp lit last
    int mBoardCountNeeded = 5;
    TimerCount ChangematTimer, ScoringTimer;
    bool mbISHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void OnGameStart();

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void stepClock(float dt);
    void chaseTick();
    void boardScoring();
    void boardBonus();
    void clockBonus(bool direct);
    void light(int lamp, bool on);
    engine::SceneObject* lamp(int n) const;
    void subscribe(bool on);
    float now() const;
    engine::Vec3 mvTemplatePos_{0, 0, 0};  // where the hit effect shows
    bool subscribed_ = false;
};

}  // namespace game
