#pragma once
// IndiaStreetHandler: the controller on the root of the India bazaar street. It hands the street's score and
// ball displays to the match controller, sends the metro train round the bend again and again, counts the
// welcome gate, the second gate's tiles and the hoarding's turning boxes, brings the helicopter when the
// hoarding chain is complete, and releases the rewards of the food counter, the pani-puri stall, the swing
// boat, the train and the welcome gate from points set in the street's data.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/core/level_types.h"
#include "game/core/score_separator.h"
#include "game/core/timer_count.h"

namespace game {

class BonusObjectsCreator;
class GameManager;

class IndiaStreetHandler : public engine::Component, public StreetScoreDisplay {
public:
    /// Where one kind of reward starts, where it flies to first and how it is turned.
    struct GENERATIONCLASS {
        engine::Vec3 BonusRoation{0, 0, 0};
        engine::Vec3 GenerationPoint{0, 0, 0};
        std::vector<engine::Vec3> _GenerationPoints;
        void fields(engine::Fields& f) {
            f("BonusRoation", BonusRoation);
            f("GenerationPoint", GenerationPoint);
            f("_GenerationPoints", _GenerationPoints);
        }
    };

    engine::Ref<engine::SceneObject> _ScoreText, _BallText;  ///< objects with the street's 3D texts
    int Entrance1Count = 0;
    engine::Ref<engine::SceneObject> Entrance1Object;  ///< child "entrance_1"
    engine::TemplateRef _TrainTemplate;
    engine::Ref<engine::SceneObject> TrainRef;
    engine::TemplateRef _ChopperTemplate;
    TimerCount TrainTimerCount;
    engine::Ref<engine::SceneObject> ToRotationForTrain;  ///< child "ToRotation"
    float mRespawnTimeForTrain = 1;  ///< s, base delay of a new train
    float mRandomFactor = 2;         ///< s, first delay and spread of later delays
    int mnHoardingCount = 0;
    int HoardingCountNeeded = 3;
    int Entrance2Count = 0;
    engine::Vec3 Pos1ToCreate{0, 0, 0}, Pos2ToCreate{0, 0, 0};
    std::vector<GENERATIONCLASS> CounterGenerationClass, PaniPooriGenerationClass, ColombusGenerationClass,
        TrainGenerationClass, FerrisWheelGenerationClass, WelcomeBoardGenerationClass;
    std::vector<BONUSAMOUNTTYPE> _CounterBonus, _PaniPooriBonus, _ColombusBonus, TrainBonus, FerrisWheelBonus,
        WelcomeBoardBonus;
    engine::Ref<BonusObjectsCreator> _sBonusObjectCreator;
    engine::Ref<GameManager> _sGameManager;
    ScoreSeparator _scoreSeparator;

    /// Welcome gate parts broken; the third completes the gate's chain.
    int Entrace1CountStatus() const { return Entrance1Count; }
    void Entrace1CountStatus(int v);
    /// Second gate tiles hit; the eighth releases its two rewards (once).
    int Entrance2Status() const { return Entrance2Count; }
    void Entrance2Status(int v);
    /// Hoarding boxes turned; writing adds. At HoardingCountNeeded the boxes turn back and a helicopter comes.
    int HoardingCountStatus() const { return mnHoardingCount; }
    void HoardingCountStatus(int v);

    void HoardingEvent();
    /// Books the next train: the first after mRandomFactor s (`index` 1), later ones after
    /// mRespawnTimeForTrain give or take mRandomFactor s.
    void createTrainAgain(int index);
    void GenerateCounterBonus();
    void GeneratePanipooriBonus();
    void GenerateColombusBonus();
    void GenerateTrainBonus();
    void GenerateWelcomeBoardBonus();
    void GenerateFerrisWheelBonus() {}  ///< the wheel gives no reward of its own

    void OnGameStartEvent();
    void Pause();
    void Resume();
    void Replay();  ///< Replay, GameNextLevel, Quit: unsubscribes and destroys the street

    ScoreSeparator& scoreSeparator() override { return _scoreSeparator; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    /// One reward from `entry` of `list`, of kind `kind`; nothing when the entry is missing.
    void release(const std::vector<GENERATIONCLASS>& list, std::size_t entry, BONUSAMOUNTTYPE kind);
    /// A kind drawn uniformly from `kinds`; false when there is none.
    bool draw(const std::vector<BONUSAMOUNTTYPE>& kinds, BONUSAMOUNTTYPE& kind);
    BonusObjectsCreator* creator();
    bool subscribed_ = false;
};

}  // namespace game
