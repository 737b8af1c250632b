// The level object: its two timed series of collectable sets, the point objects the collectables appear at,
// pause and resume across the timers, and its removal at the end of a round.
#include "game/core/levels_handler.h"

#include <string>

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(LevelsHandler);

namespace {
// Name of the child object that generatingPoint() finds or creates to hold the points.
constexpr const char* kPointsName = "CollectablePoints";

// Used only for the wording of log lines.
const char* seriesName(bool secondary) { return secondary ? "secondary" : "primary"; }
}  // namespace

void LevelsHandler::fields(engine::Fields& f) {
    f("PowerUpGenerationObj", PowerUpGenerationObj);
    f("mCurrentLevelIndex", mCurrentLevelIndex);
    f("sBonusObjectCreator", sBonusObjectCreator);
    f("mTimeDelayBetweenSets", mTimeDelayBetweenSets);
}

// Only the record and the level number change here. The series in play are copied from the record
// by GamePlayEvent(), so a record set after that leaves the running sets as they were.
void LevelsHandler::setLevelDetails(const LevelsDetails& details) {
    _CurrentLevelDetails = details;
    mCurrentLevelIndex = details.LevelIndex;
}

// ---- events ----

void LevelsHandler::awake() {
    // May be empty if no manager exists yet; creator() then falls back on the current
    // GameManager::instance.
    sGameManager = GameManager::instance;
    subscribe(true);
}

void LevelsHandler::onDestroy() { subscribe(false); }

void LevelsHandler::subscribe(bool on) {
    // Makes repeated calls harmless: Replay() unsubscribes first, and onDestroy() asks for the
    // same again later.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent start = GameEvent::bind(this, &LevelsHandler::GamePlayEvent);
    const GameEvent pause = GameEvent::bind(this, &LevelsHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &LevelsHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &LevelsHandler::Replay);
    setSubscriptions(on, {
        {EventManager::GameStart, start},
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameOver, replay},
        {EventManager::Quit, replay},
    });
}

void LevelsHandler::GamePlayEvent() {
    if (running_) return;  // one round per level object
    running_ = true;
    // Zero counts as "not set", so a number given earlier through LevelIndexStatus() is kept.
    if (mCurrentLevelIndex == 0) mCurrentLevelIndex = _CurrentLevelDetails.LevelIndex;
    // Working copies, because createSet() writes _IsRotationObjCreated into its set; the record
    // itself stays as it was given.
    Dynamic_Collectables = _CurrentLevelDetails.Dynamic_Collectables;
    Secondary_Dynamic_Collectables = _CurrentLevelDetails.Secondary_Dynamic_Collectables;
    msetIndex = msetIndexSecondary = mPrevSetIndex = mPrevSetIndex2 = 0;
    mPresentSetCollectedIndex = mPresentSetCollectedIndex2 = 0;
    startInitialDelay(false);
    startInitialDelay(true);
}

float LevelsHandler::now() const { return static_cast<float>(time().time()); }

void LevelsHandler::Pause() {
    // Only the first of several pauses takes the time. Paused at 10 s and again at 12 s, then
    // resumed at 15 s, the gap is the full 5 s.
    if (!paused_) {
        paused_ = true;
        pausedAt_ = now();
    }
    setEnabled(false);
}

// The countdowns run on the game clock, which goes on during a pause: each running one is moved on by the
// paused time, so a set neither comes early nor is skipped because the player paused.
void LevelsHandler::Resume() {
    // A resume without a pause before it must not shift the timers, since pausedAt_ would be
    // stale.
    if (paused_) {
        paused_ = false;
        // Moving the start forward keeps the elapsed time. A countdown started at 8 s, paused at
        // 10 s and resumed at 15 s gets a start of 13 s, so 2 s have still run.
        const float gap = now() - pausedAt_;
        for (TimerCount* t : {&SetsTimer, &InitialDelayTimer, &SetsTimer2, &InitialDelayTimer2})
            if (t->isTimerRunning) t->mStartTimer += gap;
    }
    setEnabled(true);
}

void LevelsHandler::Replay() {
    // Unsubscribing comes first so that the level object gets no further events while it waits for
    // its removal.
    subscribe(false);
    if (removed_) return;
    removed_ = true;
    // The object may already be on its way out by another route; it is not asked to go twice.
    if (!object().destroyRequested()) scene().destroy(object());
}

// ---- the two series ----

void LevelsHandler::startInitialDelay(bool secondary) {
    const auto& sets = (secondary ? Secondary_Dynamic_Collectables : Dynamic_Collectables).Set_Of_Collectables;
    // An empty series never gets a running countdown, so it stays idle for the whole round.
    if (sets.empty()) return;
    // createSet() has already moved the index on, so this is the delay of the set about to come,
    // not of the one just ended.
    const int i = secondary ? msetIndexSecondary : msetIndex;
    (secondary ? InitialDelayTimer2 : InitialDelayTimer).StartTimer(now(), sets[i]._InitialDelay);
}

// Each series swaps between two countdowns: the end of its sets timer starts the initial delay,
// and the end of that delay creates a set, which starts the sets timer again. All four checks use
// the same reading of the clock.
void LevelsHandler::fixedUpdate() {
    const float t = now();
    if (SetsTimer.IsTimerFinished(t)) startInitialDelay(false);
    if (InitialDelayTimer.IsTimerFinished(t)) createSet(false);
    if (SetsTimer2.IsTimerFinished(t)) startInitialDelay(true);
    if (InitialDelayTimer2.IsTimerFinished(t)) createSet(true);
}

// Creates the set at the series' index, then starts its sets timer and advances the index, even if
// nothing could be created. With a life of 6 s and a gap of 1 s, the next initial delay begins 7 s
// later.
void LevelsHandler::createSet(bool secondary) {
    auto& sets = (secondary ? Secondary_Dynamic_Collectables : Dynamic_Collectables).Set_Of_Collectables;
    if (sets.empty()) return;
    int& index = secondary ? msetIndexSecondary : msetIndex;
    // A reference, not a copy: the flag set below must last until the series wraps round to this
    // set again.
    SET_OF_COLLECTABLES& set = sets[index];
    BonusObjectsCreator* c = creator();
    if (!c) engine::logLine("LevelsHandler: no bonus creator; the " + std::string(seriesName(secondary)) +
                            " collectable set " + std::to_string(index) + " is skipped");

    // A rotating secondary set is created once per round. When its turn comes again it only takes
    // up its time in the series.
    const bool once = secondary && set._SecondaryBonusAnimType == eSecondaryBonusAnimType::Rotating;
    if (c && !(once && set._IsRotationObjCreated)) {
        for (std::size_t k = 0; k < set.Collectable_Props.size(); ++k) {
            const COLLECTABLE_PROPS& p = set.Collectable_Props[k];
            // Both lists are indexed by a random draw below, so an empty one has no valid element.
            // Only this collectable is dropped; the rest of the set goes on.
            if (p._GeneratingPoint.empty() || p.eBonusValue.empty()) {
                engine::logLine("LevelsHandler: level " + std::to_string(mCurrentLevelIndex) + ", " +
                                seriesName(secondary) + " set " + std::to_string(index) + ", collectable " +
                                std::to_string(k) + ": no " + (p.eBonusValue.empty() ? "bonus kinds" : "generating points") +
                                "; skipped");
                continue;
            }
            // Point and kind are drawn separately, so any point of this entry can be paired with
            // any of its kinds.
            const CollectablePoint& point =
                p._GeneratingPoint[random().range(0, static_cast<int>(p._GeneratingPoint.size()))];
            const BONUSAMOUNTTYPE kind = p.eBonusValue[random().range(0, static_cast<int>(p.eBonusValue.size()))];
            // The kind comes from level data, so a number outside 0 to kBonusAmountTypeCount - 1
            // is stopped here before it reaches the creator.
            if (static_cast<int>(kind) < 0 || static_cast<int>(kind) >= kBonusAmountTypeCount) {
                engine::logLine("LevelsHandler: level " + std::to_string(mCurrentLevelIndex) + ": unknown bonus kind " +
                                std::to_string(static_cast<int>(kind)) + "; skipped");
                continue;
            }
            engine::Transform& at = generatingPoint(point);
            // Secondary bonuses are given their movement settings instead of a life time; the
            // set's life still times the series.
            if (secondary)
                c->createSecondaryBonusForLevel(at, kind, set._SecondaryBonusAnimType, set._YDiffForTarget,
                                                set._SpeedToAnimate);
            else
                c->createBonusForLevel(at, kind, set._LifeTimeOfCollectable);
        }
        if (once) set._IsRotationObjCreated = true;
    }

    (secondary ? SetsTimer2 : SetsTimer).StartTimer(now(), set._LifeTimeOfCollectable + mTimeDelayBetweenSets);
    (secondary ? mPrevSetIndex2 : mPrevSetIndex) = index;
    // The index just used was saved first, because the collect counters compare against the set in
    // play, not the coming one. Three sets run 0, 1, 2, 0; a single set repeats itself.
    index = (index + 1) % static_cast<int>(sets.size());
    (secondary ? mPresentSetCollectedIndex2 : mPresentSetCollectedIndex) = 0;
}

// Restarting the sets timer replaces the rest of the set's life. With a life of 10 s and a gap of
// 1 s, a set cleared after 4 s ends its wait at 5 s instead of 11 s.
void LevelsHandler::PresentSetCollectablesHitted(int v) {
    mPresentSetCollectedIndex += v;
    const auto& sets = Dynamic_Collectables.Set_Of_Collectables;
    // With an empty series even index 0 is out of range, so the count is kept but no timer starts.
    if (mPrevSetIndex < 0 || mPrevSetIndex >= static_cast<int>(sets.size())) return;
    if (mPresentSetCollectedIndex == static_cast<int>(sets[mPrevSetIndex].Collectable_Props.size()))
        SetsTimer.StartTimer(now(), mTimeDelayBetweenSets);
}

// Works like the primary count but on its own counter, index and timer, so progress in one series
// never hurries the other.
void LevelsHandler::SecondaryElementsCount(int v) {
    mPresentSetCollectedIndex2 += v;
    const auto& sets = Secondary_Dynamic_Collectables.Set_Of_Collectables;
    if (mPrevSetIndex2 < 0 || mPrevSetIndex2 >= static_cast<int>(sets.size())) return;
    if (mPresentSetCollectedIndex2 == static_cast<int>(sets[mPrevSetIndex2].Collectable_Props.size()))
        SetsTimer2.StartTimer(now(), mTimeDelayBetweenSets);
}

// ---- links ----

engine::Transform& LevelsHandler::generatingPoint(const CollectablePoint& p) {
    engine::SceneObject* holder = object().find(kPointsName);
    if (!holder) holder = &scene().createObject(kPointsName, &object());
    // Unnamed points share one object called "Point".
    const std::string name = p.name.empty() ? "Point" : p.name;
    engine::SceneObject* o = holder->find(name);
    if (!o) o = &scene().createObject(name, holder);
    // Placed anew on each call, as points of the same name share an object: it stands where the
    // latest one asked for.
    o->transform().setPosition(p.position);
    o->transform().setEulerAngles(p.eulerAngles);
    return o->transform();
}

// Looked up afresh for each set, so a creator linked later in the round is still found. The
// object's own link wins; the current manager instance is tried only when the one taken in awake()
// is gone or was never there.
BonusObjectsCreator* LevelsHandler::creator() const {
    if (BonusObjectsCreator* c = sBonusObjectCreator.get()) return c;
    if (GameManager* g = sGameManager.get()) return g->_sBonusObjectsCreator.get();
    if (GameManager* g = GameManager::instance.get()) return g->_sBonusObjectsCreator.get();
    return nullptr;
}

}  // namespace game
