// The India street controller: start-up links, the train timer, the chains it counts for the street's
// objects (welcome gate, second gate, hoarding), the helicopter, the rewards it releases, the end of the street.
#include "game/streets/india/india_street_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/india/entrance1_handler.h"
#include "game/streets/india/hoarding_handler.h"
#include "game/streets/india/train_handler.h"
#include "game/streets/street_root.h"

namespace game {

ENGINE_COMPONENT(IndiaStreetHandler);

namespace {
constexpr int kEntrance1Parts = 3;
constexpr int kEntrance2Tiles = 8;
const char* const kHoardingBoxes[] = {"Object068", "Object069", "Object070"};
// Turn of the second gate's two rewards; the other rewards take theirs from BonusRoation in the
// street's data.
const engine::Vec3 kGateRewardTurn{0, -25, -90};
}  // namespace

void IndiaStreetHandler::fields(engine::Fields& f) {
    f("_ScoreText", _ScoreText);
    f("_BallText", _BallText);
    f("_TrainTemplate", _TrainTemplate);
    f("_ChopperTemplate", _ChopperTemplate);
    f("mRespawnTimeForTrain", mRespawnTimeForTrain);
    f("mRandomFactor", mRandomFactor);
    f("HoardingCountNeeded", HoardingCountNeeded);
    f("Pos1ToCreate", Pos1ToCreate);
    f("Pos2ToCreate", Pos2ToCreate);
    f("CounterGenerationClass", CounterGenerationClass);
    f("PaniPooriGenerationClass", PaniPooriGenerationClass);
    f("ColombusGenerationClass", ColombusGenerationClass);
    f("TrainGenerationClass", TrainGenerationClass);
    f("FerrisWheelGenerationClass", FerrisWheelGenerationClass);
    f("WelcomeBoardGenerationClass", WelcomeBoardGenerationClass);
    f("_CounterBonus", _CounterBonus);
    f("_PaniPooriBonus", _PaniPooriBonus);
    f("_ColombusBonus", _ColombusBonus);
    f("TrainBonus", TrainBonus);
    f("FerrisWheelBonus", FerrisWheelBonus);
    f("WelcomeBoardBonus", WelcomeBoardBonus);
    f("_scoreSeparator", _scoreSeparator);
}

void IndiaStreetHandler::awake() {
    // At once, so the ball count the level start writes in this same frame already lands on the street.
    linkStreetDisplays(_BallText, _ScoreText);
}

void IndiaStreetHandler::start() {
    Entrance1Object = object().find("entrance_1");
    ToRotationForTrain = object().find("ToRotation");
    _sGameManager = GameManager::instance;
    // The match controller's reward creator is preferred; the scene is searched only when that
    // gives none.
    if (GameManager* gm = _sGameManager.get()) _sBonusObjectCreator = gm->_sBonusObjectsCreator;
    if (!_sBonusObjectCreator) _sBonusObjectCreator = scene().findComponent<BonusObjectsCreator>();
    // Leaves the train timer idle until OnGameStartEvent books the first train.
    TrainTimerCount.StopTimer();
    subscribe(true);
    linkStreetDisplays(_BallText, _ScoreText);
}

void IndiaStreetHandler::onDestroy() { subscribe(false); }

// The flag makes repeated calls harmless: Replay unsubscribes, and the later onDestroy finds
// nothing left to do. GameNextLevel and Quit share the Replay handler because all three end this
// street.
void IndiaStreetHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent start = GameEvent::bind(this, &IndiaStreetHandler::OnGameStartEvent);
    const GameEvent pause = GameEvent::bind(this, &IndiaStreetHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &IndiaStreetHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &IndiaStreetHandler::Replay);
    setSubscriptions(on, {
        {EventManager::GameStart, start},
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::Quit, replay},
    });
}

void IndiaStreetHandler::OnGameStartEvent() { createTrainAgain(1); }

void IndiaStreetHandler::createTrainAgain(int index) {
    // With the defaults, index 1 waits 2 s, while any other index draws between 1 - 2 = -1 s and 1
    // + 2 = 3 s, so a delay below zero is an ordinary result.
    const float delay = index == 1 ? mRandomFactor
                                   : mRespawnTimeForTrain + random().range(-mRandomFactor, mRandomFactor);
    // A delay of 0 or less brings the next train with the next physics step.
    TrainTimerCount.StartTimer(static_cast<float>(time().time()), delay);
}

void IndiaStreetHandler::fixedUpdate() {
    // This step does not book the train after this one; that takes another call of
    // createTrainAgain.
    if (!TrainTimerCount.IsTimerFinished(static_cast<float>(time().time()))) return;
    engine::SceneObject* train = spawnInStreet(*this, _TrainTemplate, false);
    // Stored before the null test, so a failed spawn also clears the reference to the previous
    // train.
    TrainRef = train;
    if (!train) return;
    if (TrainHandler* t = train->getComponent<TrainHandler>()) t->setPropsForTrain(ToRotationForTrain.get());
}

// Takes the new total, not an increment. The test is for equality, so a total of 4 or more does
// not run the chain again.
void IndiaStreetHandler::Entrace1CountStatus(int v) {
    Entrance1Count = v;
    if (Entrance1Count != kEntrance1Parts) return;
    if (engine::SceneObject* gate = Entrance1Object.get())
        if (Entrance1Handler* h = gate->getComponent<Entrance1Handler>()) {
            h->completeGateChain();
            return;
        }
    // Reached only when the gate object or its handler is not there: the rewards still come out,
    // without the gate's own completion.
    GenerateWelcomeBoardBonus();
}

void IndiaStreetHandler::Entrance2Status(int v) {
    Entrance2Count = v;
    // Totals 1 to 7 stop here. The eighth passes and moves the count on to 9, so a further tile
    // would write 10 and never match 8 again.
    if (Entrance2Count != kEntrance2Tiles) return;
    Entrance2Count = kEntrance2Tiles + 1;  // later tiles release nothing more
    if (BonusObjectsCreator* c = creator()) {
        // Start and target are the same point, so the reward is given no separate place to fly to.
        c->createObject(Pos1ToCreate, Pos1ToCreate, kGateRewardTurn, BONUSAMOUNTTYPE::_1000score, 0);
        c->createObject(Pos2ToCreate, Pos2ToCreate, kGateRewardTurn, BONUSAMOUNTTYPE::_Add3Balls, 0);
    }
}

// Adds `v`, unlike the two gate setters, which store the total they are given. Each box passes 1
// at the end of its half turn.
void IndiaStreetHandler::HoardingCountStatus(int v) {
    mnHoardingCount += v;
    if (mnHoardingCount >= HoardingCountNeeded) HoardingEvent();
}

// Clears the count first so the next round starts from zero. Setting _destroyingstate makes each
// box's own fixedUpdate turn it on from 180 to 360 degrees, after which it can be hit again. The
// helicopter is spawned even if no box is found.
void IndiaStreetHandler::HoardingEvent() {
    mnHoardingCount = 0;
    if (engine::SceneObject* hoarding = object().find("hoarding"))
        for (const char* name : kHoardingBoxes)
            if (engine::SceneObject* box = hoarding->find(name))
                if (Hoardinghandler* h = box->getComponent<Hoardinghandler>())
                    h->_objectsState = Hoardinghandler::ObjectsState::_destroyingstate;
    spawnInStreet(*this, _ChopperTemplate, false);
}

// Tries the reference kept by start, then asks the match controller again, which covers a creator
// that was not there at start. Callers must accept nullptr and then release nothing.
BonusObjectsCreator* IndiaStreetHandler::creator() {
    if (BonusObjectsCreator* c = _sBonusObjectCreator.get()) return c;
    if (GameManager* gm = GameManager::instance.get()) return gm->_sBonusObjectsCreator.get();
    return nullptr;
}

// On an empty list `kind` is left unset, so callers must test the result before using it. The
// index relies on the integer range leaving out its upper bound: 3 kinds give 0, 1 or 2.
bool IndiaStreetHandler::draw(const std::vector<BONUSAMOUNTTYPE>& kinds, BONUSAMOUNTTYPE& kind) {
    if (kinds.empty()) return false;
    kind = kinds[static_cast<std::size_t>(random().range(0, static_cast<int>(kinds.size())))];
    return true;
}

void IndiaStreetHandler::release(const std::vector<GENERATIONCLASS>& list, std::size_t entry, BONUSAMOUNTTYPE kind) {
    if (entry >= list.size()) return;
    const GENERATIONCLASS& g = list[entry];
    // Only the first of _GenerationPoints is used as the target; with none given, the reward's
    // target is its own starting point.
    const engine::Vec3 target = g._GenerationPoints.empty() ? g.GenerationPoint : g._GenerationPoints[0];
    if (BonusObjectsCreator* c = creator()) c->createObject(g.GenerationPoint, target, g.BonusRoation, kind, 0);
}

void IndiaStreetHandler::GenerateCounterBonus() {
    BONUSAMOUNTTYPE k;
    if (draw(_CounterBonus, k)) release(CounterGenerationClass, 0, k);
}

void IndiaStreetHandler::GeneratePanipooriBonus() {
    BONUSAMOUNTTYPE k;
    if (draw(_PaniPooriBonus, k)) release(PaniPooriGenerationClass, 0, k);
}

void IndiaStreetHandler::GenerateColombusBonus() {
    BONUSAMOUNTTYPE k;
    if (draw(_ColombusBonus, k)) release(ColombusGenerationClass, 0, k);
}

// No draw here: the train always gives the first kind in its list.
void IndiaStreetHandler::GenerateTrainBonus() {
    if (!TrainBonus.empty()) release(TrainGenerationClass, 0, TrainBonus[0]);
}

void IndiaStreetHandler::GenerateWelcomeBoardBonus() {
    // Kind i goes with point i. With one kind listed only the first reward comes out, and release
    // skips a point that is not there.
    for (std::size_t i = 0; i < 2 && i < WelcomeBoardBonus.size(); ++i) release(WelcomeBoardGenerationClass, i, WelcomeBoardBonus[i]);
}

// The timer is held as well as the component disabled, so that time spent paused does not use up
// the train's delay. The event subscriptions stay in place, as Resume arrives through them.
void IndiaStreetHandler::Pause() {
    TrainTimerCount.Hold(static_cast<float>(time().time()));
    setEnabled(false);
}

void IndiaStreetHandler::Resume() {
    TrainTimerCount.Release(static_cast<float>(time().time()));
    setEnabled(true);
}

void IndiaStreetHandler::Replay() {
    // Unsubscribes before the street is ended, so no later match event calls into a street that is
    // going away.
    subscribe(false);
    endStreet(*this);
}

}  // namespace game
