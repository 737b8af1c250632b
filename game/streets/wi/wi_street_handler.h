#pragma once
// WiStreetHandler: the controller on the root of the West Indies street. It hands the street's score and ball
// boards to the match controller, brings the blimp and the passing car when the round starts, keeps the van
// chain (six light hits bring an ice-cream cone and five extra balls), the two dome-tower chains (three towers
// turned in 1.5 s release the group's two rewards) and the waves of board men, and destroys the street when
// the round ends.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/level_types.h"
#include "game/core/score_separator.h"
#include "game/core/timer_count.h"
#include "game/play/pause_held.h"
#include "game/streets/reset_events.h"

namespace game {

class BonusObjectsCreator;
class GameManager;
class TargetManHandler;

/// Multicast call-back list without arguments (the van lights' resets).
using WiEvents = ResetEvents;

class WiStreetHandler : public engine::Component, public StreetScoreDisplay, public PauseHeld {
public:
    WiStreetHandler() { pauseCountdowns({&Orlando1Timer, &Orlando2Timer, &DelayTimer}); }
    /// Where a dome group's two rewards start and the six points they fly to, two per bonus round.
    struct GENERATIONCLASS {
        engine::Vec3 BonusRoation{0, -15, 270};
        engine::Vec3 GenerationPoint{0, 0, 0};
        std::vector<engine::Vec3> _GenerationPoints;
        void fields(engine::Fields& f) {
            f("BonusRoation", BonusRoation);
            f("GenerationPoint", GenerationPoint);
            f("_GenerationPoints", _GenerationPoints);
        }
    };

    engine::TemplateRef _gConeObject;  ///< the cone the van chain brings (its template pose is a world pose)
    std::vector<engine::Ref<engine::SceneObject>> _gOrlandoHouseObjects1, _gOrlandoHouseObjects2;  ///< 3 each
    engine::Ref<engine::SceneObject> _ScoreText, _BallText;  ///< objects with the street's 3D texts
    std::vector<GENERATIONCLASS> OrlandoGenerationClass;     ///< entry 0: dome group 1, entry 1: group 2
    int miOrlandoCount1 = 0, miOrlandoCount2 = 0;  ///< bonus round of each group, 0 -> 1 -> 2 -> 0
    int orlando_count1 = 0, orlando_count2 = 0;    ///< towers turned in the group's current pass
    int _iVanCount = 0;                            ///< van light hits since the last cone
    int _iManTargetCount = 0;                      ///< board men hit in the current wave
    engine::Ref<TargetManHandler> _sTargetManHandler;  ///< the board-men group
    WiEvents vanResetEvent;
    engine::Ref<BonusObjectsCreator> _sBonusObjectCreator;
    engine::Ref<GameManager> _sGameManager;
    TimerCount Orlando1Timer, Orlando2Timer, DelayTimer;
    ScoreSeparator _scoreSeparator;

    /// One van light hit: the sixth since the last cone brings a new cone and an extra-five-balls reward.
    void increaseVanCount();
    /// Every van light drops, turns back on and rises into place again.
    void ResetVanObjects();
    void ResetVanElements();
    /// A hit on a tower of dome group 2 (towers with _idoomindex 1).
    void increaseOrlandoCount1();
    /// A hit on a tower of dome group 1.
    void increaseOrlandoCount2();
    /// A board man of the wave is gone; after the third the next wave rises 0.5 s later.
    void increaseManTargetCount();
    /// The next wave of board men 0.5 s from now (the delay given is not used).
    void createManTargetsDummy(float delaytime);
    void OnGameStartEvent();
    void Replay();  ///< Replay, GameNextLevel, Quit: unsubscribes and destroys the street

    ScoreSeparator& scoreSeparator() override { return _scoreSeparator; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    struct DomeGroup {
        int& count;
        int& round;
        std::vector<engine::Ref<engine::SceneObject>>& towers;
        TimerCount& timer;
        int entry;  // of OrlandoGenerationClass
        void (GameManager::*chainStatus)(int);
        BONUSAMOUNTTYPE first, second;
    };
    DomeGroup group(int g);
    void domeChainStep(DomeGroup g);
    void endDomePass(DomeGroup g);
    void releaseDomeBonuses(const DomeGroup& g);
    void subscribe(bool on);
    float now() const;
    bool subscribed_ = false;
};

}  // namespace game
