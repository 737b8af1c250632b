/*
 * Flies a helicopter along a path, drops three rewards from it and removes it at the end. The same
 * component sits on the whole and on its parts: only the Parent subscribes to events and owns a
 * flight, the fans just turn, and the body does nothing per step. For the Parent, fixedUpdate
 * polls the position, and `_objectsState` decides whether the drop point or the leaving point is
 * being waited for. `mcounter` and `mDelayTimer` carry the drop from one reward to the next.
 */
#include "game/streets/india/chopper_handler.h"

#include <algorithm>

#include "engine/animation/path_tween.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(ChopperHandler);

namespace {
constexpr const char* kPathName = "HeliPath";
constexpr float kDropSpacing = 0.2f;  // s between the rewards of the drop
const engine::Vec3 kRewardTurn{0, -15, -90};
constexpr float kLookAhead = 0.1f;
// The flight moves once a drawn frame; at 20 frames a second that is the farthest it goes between checks.
constexpr float kSlowestFrame = 0.05f;
}  // namespace

void ChopperHandler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("_ChopperType", _ChopperType);
    f("_VectorToRotate", _VectorToRotate);
    f("mvPositionToCreateBonus1", mvPositionToCreateBonus1);
    f("mvPositionToDestroy", mvPositionToDestroy);
}

void ChopperHandler::start() {
    InitElements();
    mtTransfrom = &transform();
    // Rotors and body stop here, so their `flight_` stays null and they never subscribe.
    if (_ChopperType != CHOPPERTYPE::Parent) return;
    subscribe(true);
    flight_ = getComponent<engine::PathTween>();
    if (!flight_) flight_ = &object().addComponent<engine::PathTween>();
    flight_->pathName = kPathName;
    flight_->fromCurrentPosition = true;
    flight_->speed = _fSpeedToMove;
    flight_->ease = engine::Ease::Linear;
    flight_->orientToPath = true;
    flight_->lookAhead = kLookAhead;
    flight_->loop = engine::TweenLoop::None;
    flight_->play();
}

void ChopperHandler::onDestroy() { subscribe(false); }

void ChopperHandler::subscribe(bool on) {
    // Makes repeated calls harmless. Replay unsubscribes before the removal that leads to
    // onDestroy, and the parts come through onDestroy without ever having subscribed.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent replay = GameEvent::bind(this, &ChopperHandler::Replay);
    const GameEvent onPause = GameEvent::bind(this, &ChopperHandler::pause);
    const GameEvent onResume = GameEvent::bind(this, &ChopperHandler::resume);
    setSubscriptions(on, {
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::GameOver, replay},
        {EventManager::Pause, onPause},
        {EventManager::Resume, onResume},
    });
}

// The position is sampled, so an exact match would be missed. At a speed of 10 the reach is 10 *
// 0.05 = 0.5 units; the floor of 0.01 keeps a very slow or standing helicopter from needing
// equality.
bool ChopperHandler::reached(engine::Vec3 p) const {
    const float reach = std::max(_fSpeedToMove * kSlowestFrame, 0.01f);
    return glm::distance(mtTransfrom->position(), p) <= reach;
}

void ChopperHandler::fixedUpdate() {
    switch (_ChopperType) {
    case CHOPPERTYPE::Fan1:
    case CHOPPERTYPE::Fan2: mtTransfrom->rotate(_VectorToRotate, engine::Space::Self); return;
    case CHOPPERTYPE::Body: return;
    case CHOPPERTYPE::Parent: break;
    }
    if (mDelayTimer.IsTimerFinished(static_cast<float>(time().time()))) startcreatingChopperBonus();
    // The first drop moves the state to `_scoringState`, so the drop point fires only once and the
    // end of the flight is not tested before it.
    if (_objectsState == ObjectsState::_initialisedState && reached(mvPositionToCreateBonus1)) {
        startcreatingChopperBonus();
    } else if (_objectsState == ObjectsState::_scoringState &&
               (reached(mvPositionToDestroy) || (flight_ && !flight_->isPlaying()))) {
        // Gone at the end of its way (also when the path ends short of the leaving point).
        Replay();
    }
}

void ChopperHandler::startcreatingChopperBonus() {
    BONUSAMOUNTTYPE kind;
    switch (mcounter) {
    case 0:
        _objectsState = ObjectsState::_scoringState;
        kind = BONUSAMOUNTTYPE::_Add5Balls;
        break;
    case 1: kind = BONUSAMOUNTTYPE::_ScoreMultiplier; break;
    case 2: kind = BONUSAMOUNTTYPE::_Add3Balls; break;
    default: return;
    }
    // Counts before creating, so the sequence moves on even without a creator. The timer restarts
    // after the first and second reward only, giving drops at about 0, 0.2 and 0.4 s.
    ++mcounter;
    const engine::Vec3 at = mtTransfrom->position();
    if (BonusObjectsCreator* c = creator()) c->createObject(at, at, kRewardTurn, kind, 0);
    if (mcounter < 3) mDelayTimer.StartTimer(static_cast<float>(time().time()), kDropSpacing);
}

// Timer, flight and component are stopped together: a wait paused after 0.1 of its 0.2 s should
// still have 0.1 s to run after resume.
void ChopperHandler::pause() {
    mDelayTimer.Hold(static_cast<float>(time().time()));
    if (flight_) flight_->pause();
    setEnabled(false);
}

void ChopperHandler::resume() {
    mDelayTimer.Release(static_cast<float>(time().time()));
    if (flight_) flight_->resume();
    setEnabled(true);
}

// Reached from the events and from the end of the flight. The test of destroyRequested keeps a
// second call from asking for the removal again.
void ChopperHandler::Replay() {
    if (!enabled()) setEnabled(true);
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

void ChopperHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void ChopperHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    // Lets one hit through per physics step, whatever the power-up, so several contacts in a step
    // score once.
    if (!beginStepGuard(mbISHitted)) return;
    if (GameManager* g = gm()) g->ChopperHitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
