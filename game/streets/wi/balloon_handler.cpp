/*
 * Drives a blimp as two cooperating parts, split by _BalloonType: the parent turns, times its stay
 * and listens to match events, while the balloon takes the hits. A hit reaches CollidedThis()
 * through ballContact() or from a blast. The stay ends in Replay(), which the end-of-round events
 * share, but only the timed exit books a successor.
 */
#include "game/streets/wi/balloon_handler.h"

#include <string>

#include "engine/render/text_mesh.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(BalloonHandler);

namespace {
constexpr const char* kHitClip = "April 1-Cricket sfx- south africa- zorvik ballon hit";
}

void BalloonHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_BalloonType", _BalloonType);
    f("_iDestroyingTime", _iDestroyingTime);
    f("_scoreMulTiplier", _scoreMulTiplier);
}

void BalloonHandler::start() {
    InitElements();
    mytransform = &object();
    if (_BalloonType != BALLOONTYPE::BALLOONPARENT) {
        showLabels();
        return;
    }
    subscribe(true);
    DestroyingTimer.StartTimer(static_cast<float>(time().time()), static_cast<float>(_iDestroyingTime));
}

void BalloonHandler::onDestroy() { subscribe(false); }

void BalloonHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &BalloonHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &BalloonHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &BalloonHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::GameOver, replay},
        {EventManager::Quit, replay},
    });
}

void BalloonHandler::fixedUpdate() {
    if (_BalloonType != BALLOONTYPE::BALLOONPARENT) return;
    transform().rotate({0, -_fSpeedToRotate * static_cast<float>(time().delta()), 0}, engine::Space::Self);
    if (!DestroyingTimer.IsTimerFinished(static_cast<float>(time().time()))) return;
    // Gone from the sky; the next one comes a little later.
    if (BonusObjectsCreator* c = creator()) c->createBallonDummy(static_cast<float>(random().range(7, 10)));
    Replay();
}

// The game clock goes on during a pause; the stay over the street does not.
void BalloonHandler::Pause() {
    DestroyingTimer.Hold(static_cast<float>(time().time()));
    // Disabling stops the turning and the timer check in fixedUpdate(); the event subscriptions
    // stay, so Resume() can still be reached.
    setEnabled(false);
}

void BalloonHandler::Resume() {
    DestroyingTimer.Release(static_cast<float>(time().time()));
    setEnabled(true);
}

void BalloonHandler::Replay() {
    // Unsubscribing first keeps later events from reaching a blimp on its way out; the second call
    // from onDestroy() then returns early on subscribed_.
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

void BalloonHandler::onCollisionEnter(const engine::Collision& c) {
    if (_BalloonType == BALLOONTYPE::BALLOONOBJECT) ballContact(c);
}

void BalloonHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    // A blast does not pass through onCollisionEnter(), so the type check is repeated here.
    if (_BalloonType != BALLOONTYPE::BALLOONOBJECT) return;
    if (!beginStepGuard(mbISHitted)) return;
    animationHitted(&object());
    playClip(kHitClip);
    if (GameManager* g = gm()) g->BlimphitStatus(1);
    // Raised before scoring: with scoreToBeAdded at 100 the first hit gives 200 and the second
    // 300, while the labels show 1 and 2.
    ++_scoreMulTiplier;
    showLabels();
    showScore(_scoreMulTiplier * scoreToBeAdded, PointCollided);
}

// Searches from the topmost ancestor, so the labels need not lie below the calling part; a missing
// label is skipped. The multiplier starts at 1 by default, so one less is the hit count.
void BalloonHandler::showLabels() {
    engine::SceneObject* root = &object();
    while (root->parent()) root = root->parent();
    for (const char* name : {"MultiplierCounter", "MultiplierCounter1"})
        if (engine::SceneObject* label = root->findDeep(name))
            if (auto* t = label->getComponent<engine::TextMesh>()) t->setText(std::to_string(_scoreMulTiplier - 1));
}

}  // namespace game
