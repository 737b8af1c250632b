#pragma once
// BonusObjectsCreator: the one factory through which street objects, the level object and the match controller
// put things into play: bonus objects of the 29 kinds, the score texts that rise from a hit (with the points
// they add), the direct score pop-ups of the round-end count, and the West Indies balloon and car that come
// back on a timer. One lives in the game scene; the match controller holds it as _sBonusObjectsCreator.
#include <vector>

#include "engine/scene/component.h"
#include "game/play/pause_held.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/level_types.h"
#include "game/core/timer_count.h"
#include "game/streets/bonus_elements.h"

namespace game {

class GameManager;
class BonusObjectHandler;

class BonusObjectsCreator : public engine::Component, public PauseHeld {
public:
    BonusObjectsCreator() { pauseCountdowns({&BalloonTimer, &CarTimer}); }
    engine::TemplateRef _gBonusObject;      ///< outer object whose first child carries the bonus handler
    engine::TemplateRef _gBallon;           ///< West Indies balloon
    engine::TemplateRef _gcar;              ///< West Indies car
    engine::TemplateRef _gscoreText;        ///< screen-space text with a scoreTextHandler
    engine::TemplateRef _gscorepopupText;   ///< screen-space text of a direct score
    engine::TemplateRef _GScoreParticles;   ///< effect created with each direct score
    BONUSELEMENTS _100Elements, _300Elements, _500Elements, _1000Elements, _3000Elements, _5000Elements,
        _10000Elements, _BombElement, _SplitterElement, _Add3Balls, _Add5Balls, _ScoreMultiplierElements,
        _FlightDirectionElements, _TrafficCircleElements, _LaternElements, _ParachuteType1Elements,
        _ParachuteType2Elements, _ParachuteType3Elements, _ParachuteType4Elements, _DholParachuteElements,
        _Holi1Elements, _Holi2Elements, _Holi3Elements, _Kites1Elements, _Kites2Elements, _Kites3Elements,
        _LaternIndia1Elements, _LaternIndia2Elements, _LaternIndia3Elements;
    engine::TemplateRef _ParticleForCreating;  ///< default appearance effect of level bonuses
    engine::TemplateRef _gTutorialPointer;     ///< created once over the first level bonus with the tutorial on
    engine::Ref<engine::SceneObject> _InstantiatedObj;  ///< the object created last
    engine::Ref<GameManager> _sGameManager;
    TimerCount BalloonTimer, CarTimer;

    /// Releases a street reward of kind `_scoreType` at `posToGenerate` (world), aiming at `positionToReach`,
    /// turned to `eulers`; `speed` 0 keeps the template's motion. The outer object, or nullptr when no bonus
    /// object can be made (no template, or the bonus kinds are not in this build; a log line says which).
    engine::SceneObject* createObject(engine::Vec3 posToGenerate, engine::Vec3 positionToReach, engine::Vec3 eulers,
                                      BONUSAMOUNTTYPE _scoreType, float speed);
    /// A collectable of a level at `GenerationPosition`, living `lifeTime` seconds.
    engine::SceneObject* createBonusForLevel(engine::Transform& GenerationPosition, BONUSAMOUNTTYPE eBonusType,
                                             float lifeTime);
    /// A secondary collectable of a level that moves by `AnimType`.
    engine::SceneObject* createSecondaryBonusForLevel(engine::Transform& GenerationPosition,
                                                      BONUSAMOUNTTYPE eBonusType, eSecondaryBonusAnimType AnimType,
                                                      float yDiffToTarget, float Speed);
    /// The record of a kind (nullptr outside 0..28).
    BONUSELEMENTS* elementsOf(BONUSAMOUNTTYPE kind);
    /// Gives the object created last the look and value of `eBonusType`.
    void setBonusProps(BONUSAMOUNTTYPE eBonusType);

    /// Adds `score` to the match (multiplied there) and shows it as a rising text at the world point
    /// `posToCreate`. A score of 0 adds nothing and shows nothing. The text keeps the template's colour.
    void createScoreText(int score, engine::Vec3 posToCreate, engine::Color initialColor);
    /// A score pop-up at the viewport point `posToCreate` in `initialColor`, then the score is added.
    void CreateDirectScore(int score, engine::Vec3 posToCreate, engine::Color initialColor);

    /// Schedules one balloon / car after `delaytime` s (a new call restarts the wait).
    void createBallonDummy(float delaytime);
    void createCarDummy(float delaytime);
    void createBalloon();
    void createcar();

    void Pause();   ///< Pause and GameOver: timers are not checked
    void Resume();
    void Quit();    ///< Replay, GameNextLevel and Quit: a pending balloon or car is dropped

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void subscribe(bool on);
    GameManager* gm() const;
    /// Copies the bonus object template at `at` turned to `eulers`; `handler` is its bonus handler or nullptr.
    engine::SceneObject* copyBonus(int slot, const char* entry, BONUSAMOUNTTYPE kind, engine::Vec3 at,
                                   engine::Vec3 eulers, BonusObjectHandler*& handler);
    void pointTutorialAt(engine::SceneObject& pointer, engine::Transform& target);
};

}  // namespace game
