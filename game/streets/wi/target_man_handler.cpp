/*
 * Plays two roles, chosen by _Index: the group copies men onto its markers, and a man rises, takes
 * one scoring hit and leaves. A man's state only moves forward, from initialised through scoring
 * to destroying, and that order decides when he moves and when he can score. After the hit a
 * routine waits, reports to the street and ends in Replay, which also serves the round events.
 */
#include "game/streets/wi/target_man_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/wi/wi_street_handler.h"

namespace game {

ENGINE_COMPONENT(TargetManHandler);

namespace {
constexpr const char* kHitClip = "April 1-Cricket sfx-west indies & south africa-board men hit";
constexpr float kStartDepth = -4.5f;
}  // namespace

void TargetManHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_fdestroyingTime", _fdestroyingTime);
    f("_fNeededYPosition", _fNeededYPosition);
    f("_Index", _Index);
    f("_gManTarget", _gManTarget);
}

void TargetManHandler::start() {
    InitElements();
    mytransform = &object();
    subscribe(true);
}

void TargetManHandler::onDestroy() { subscribe(false); }

void TargetManHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent replay = GameEvent::bind(this, &TargetManHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Replay, replay},
        {EventManager::GameOver, replay},
        {EventManager::Quit, replay},
    });
}

// Reached from a round event, this removes the man without adding to the street's count; only
// leaveAfterHit does that.
void TargetManHandler::Replay() {
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

void TargetManHandler::CreateObjects() {
    // Both halves of the markers must exist, as the second wave reads children 3 to 5. The men
    // become children of the same object, so the markers have to stay its first six.
    if (_gManTarget.empty() || object().childCount() < 6) return;
    // Counter 0 picks markers 0 to 2, counter 1 picks 3 to 5, counter 2 starts over at 0.
    const std::size_t first = counter % 2 == 1 ? 3 : 0;
    for (std::size_t i = first; i < first + 3; ++i) {
        engine::SceneObject* marker = object().child(i);
        engine::SceneObject& man = scene().instantiate(_gManTarget);
        // Kept under the group, so it stands in the street and leaves with it.
        man.setParent(&object(), false);
        // Man and marker share a parent, so the marker's local x and z can be copied directly;
        // only the height is replaced.
        const engine::Vec3 at = marker->transform().localPosition();
        man.transform().setLocalPosition({at.x, kStartDepth, at.z});
        man.transform().setRotation(marker->transform().rotation());
    }
    ++counter;
}

void TargetManHandler::fixedUpdate() {
    if (_Index != 0 || _objectsState != ObjectsState::_initialisedState) return;
    engine::Transform& t = transform();
    mvTempPos = t.localPosition();
    mvTempPos.y = engine::moveTowards(mvTempPos.y, _fNeededYPosition, _fSpeedToMove * static_cast<float>(time().delta()));
    t.setLocalPosition(mvTempPos);
    // From here on the early return above leaves his height alone, and a hit can score.
    if (engine::approximately(mvTempPos.y, _fNeededYPosition)) _objectsState = ObjectsState::_scoringState;
}

void TargetManHandler::onCollisionEnter(const engine::Collision& c) {
    if (_Index == 0) ballContact(c);
}

void TargetManHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (_Index != 0) return;
    playClip(kHitClip);
    // The sound comes before this test, so a man who is still rising or already hit is heard but
    // scores nothing.
    if (_objectsState != ObjectsState::_scoringState) return;
    _objectsState = ObjectsState::_destroyingstate;
    if (GameManager* g = gm()) g->BillhitStatus(1);
    // Read before leaveAfterHit raises the count, so this man is not included: with 0 gone he pays
    // the base score, with 2 gone three times as much.
    const int wave = street() ? street()->_iManTargetCount : 0;
    showScore(scoreToBeAdded * (wave + 1), PointCollided);
    if (object().childCount() > 0) playAnimation(object().child(0), "Take 001");
    createEffect(ParticalForDestroying, PointCollided);
    startRoutine(leaveAfterHit());
}

engine::Routine TargetManHandler::leaveAfterHit() {
    co_await engine::wait(_fdestroyingTime);
    while (!enabled()) co_await engine::nextFrame();  // paused: he leaves once play goes on
    if (WiStreetHandler* s = street()) s->increaseManTargetCount();
    Replay();
}

}  // namespace game
