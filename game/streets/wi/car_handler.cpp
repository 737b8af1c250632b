/*
 * Drives the car forward in fixedUpdate until its life timer ends, then books the next car and
 * removes itself. A ball contact goes through CollidedThis, which counts the hit and shows the
 * score without stopping the car. Replay is the shared way out, reached from the timer or from a
 * round event, and it drops the subscriptions before the object is destroyed. Pause and Resume
 * hold and release the life timer along with the enabled flag.
 */
#include "game/streets/wi/car_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(CarHandler);

namespace {
constexpr const char* kDriveClip = "April 3- sfx-south africa- car moving through road";
constexpr const char* kHitClip = "April- 2-sound effect-ball hit on car";
}  // namespace

void CarHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_fSpeed", _fSpeed);
    f("_CarLifeTimeValue", _CarLifeTimeValue);
}

void CarHandler::start() {
    InitElements();
    mytransform = &object();
    _FrontLeft = object().findDeep("Low_Camaro_tyre1");
    _FrontRight = object().findDeep("Low_Camaro_tyre2");
    _BackLeft = object().findDeep("Low_Camaro_tyre4");
    _BackRight = object().findDeep("Low_Camaro_tyre3");
    subscribe(true);
    _CarLifeTime.StartTimer(static_cast<float>(time().time()), _CarLifeTimeValue);
    playClip(kDriveClip);
}

void CarHandler::onDestroy() { subscribe(false); }

// Repeated calls with the same value do nothing, so onDestroy may follow Replay without removing
// the handlers twice.
void CarHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &CarHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &CarHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &CarHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::GameOver, replay},
        {EventManager::Quit, replay},
    });
}

void CarHandler::fixedUpdate() {
    // The turn is per step and not scaled by time, unlike the movement below: at 12 degrees a
    // wheel comes full circle in 30 steps.
    for (const auto& w : {_FrontLeft, _FrontRight, _BackLeft, _BackRight})
        if (engine::SceneObject* wheel = w.get()) wheel->transform().rotate({_fSpeed, 0, 0}, engine::Space::Self);
    engine::Transform& t = transform();
    t.setPosition(t.position() + t.forward() * (_fSpeedToMove * static_cast<float>(time().delta())));
    if (!_CarLifeTime.IsTimerFinished(static_cast<float>(time().time()))) return;
    // Only a car that lives out its time books a successor; one removed by a round event leaves
    // the road empty.
    if (BonusObjectsCreator* c = creator()) c->createCarDummy(static_cast<float>(random().range(7, 10)));
    Replay();
}

void CarHandler::Pause() {
    _CarLifeTime.Hold(static_cast<float>(time().time()));
    setEnabled(false);
}

void CarHandler::Resume() {
    _CarLifeTime.Release(static_cast<float>(time().time()));
    setEnabled(true);
}

void CarHandler::Replay() {
    subscribe(false);
    // The request check keeps a second Replay, before the object is really gone, from destroying
    // it again.
    if (!object().destroyRequested()) scene().destroy(object());
}

void CarHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void CarHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (!beginStepGuard(mbISHitted)) return;
    playClip(kHitClip);
    if (GameManager* g = gm()) g->CarhitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
