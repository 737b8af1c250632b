// The hotel man's walk: each leg moves one coordinate at walking speed while the other follows the straight
// line from the leg's start to its wave point; after the fourth point he walks off and is removed.
#include "game/streets/sa/target_man_sa_handler.h"

#include <cmath>
#include <string>

#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"

namespace game {

void TargetManSAHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eTARTGETSTATUS", _eTARTGETSTATUS);
}

// The wave point list gets four entries in order, so that the number of a TARTGETSTATUS value is
// also its index. Where he stands now is the start of the first leg.
void TargetManSAHandler::start() {
    InitElements();
    myTransform = &transform();
    subscribe(true);
    wavepoints.clear();
    if (engine::SceneObject* animator = scene().find("HotelAnimator")) _HotelRef = animator->find("hotel");
    if (engine::SceneObject* hotel = _HotelRef.get())
        for (int i = 1; i <= 4; ++i) wavepoints.emplace_back(hotel->findDeep("HotelWavePoint" + std::to_string(i)));
    _vInitilaPos = myTransform->position();
}

// Does nothing when the state is already as wanted, so Replay and the later onDestroy can both
// unsubscribe.
void TargetManSAHandler::subscribe(bool on) {
    if (on == listening_) return;
    listening_ = on;
    const GameEvent replay = GameEvent::bind(this, &TargetManSAHandler::Replay);
    for (GameEventList* list : {&EventManager::Replay, &EventManager::GameOver, &EventManager::Quit,
                                &EventManager::GameNextLevel}) {
        if (on) *list += replay;
        else *list -= replay;
    }
}

void TargetManSAHandler::onDestroy() { subscribe(false); }

void TargetManSAHandler::Replay() {
    subscribe(false);
    scene().destroy(object());
}

// With true the base takes the ball from the collision's transform instead of from its object
// field.
void TargetManSAHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c, true); }

void TargetManSAHandler::fixedUpdate() { walk(static_cast<float>(time().delta())); }

// The state decides the movement: scoring walks the current leg, destroying walks off, and in
// other states, as after a hit, he stands still.
void TargetManSAHandler::walk(float dt) {
    const float step = _fSpeedToMove * dt;
    engine::Vec3 p = myTransform->position();
    const engine::Vec3 before = p;
    if (_objectsState == ObjectsState::_destroyingstate) {
        // By now nextLeg has set _vInitilaPos to the fourth wave point, so he leaves towards a
        // spot 2 less in x and 2 more in z from there.
        p.x = engine::moveTowards(p.x, _vInitilaPos.x - 2, step);
        p.z = engine::moveTowards(p.z, _vInitilaPos.z + 2, step);
    } else if (_objectsState == ObjectsState::_scoringState && !waiting_) {
        const int k = static_cast<int>(_eTARTGETSTATUS);
        engine::SceneObject* point = k < static_cast<int>(wavepoints.size()) ? wavepoints[k].get() : nullptr;
        // Without the wave point he stays where he is, and no next leg is started.
        if (!point) return;
        const engine::Vec3 w = point->transform().position();
        const engine::Vec3 a = _vInitilaPos;
        // Legs 1 and 3 walk along z, legs 2 and 4 along x; the other coordinate keeps to the line a -> w.
        if (k % 2 == 0) {
            p.z = engine::moveTowards(p.z, w.z, step);
            // From a at x 0, z 0 to w at x 2, z 10, a z of 5 gives x = 0 + 2 / 10 * 5 = 1. A leg
            // with no length in z would divide by zero, so x goes straight to w.x.
            p.x = std::fabs(w.z - a.z) > 1e-6f ? a.x + (w.x - a.x) / (w.z - a.z) * (p.z - a.z) : w.x;
        } else {
            p.x = engine::moveTowards(p.x, w.x, step);
            p.z = std::fabs(w.x - a.x) > 1e-6f ? a.z + (w.z - a.z) / (w.x - a.x) * (p.x - a.x) : w.z;
        }
        if (engine::approximately(p.x, w.x) && engine::approximately(p.z, w.z)) {
            p.x = w.x;
            p.z = w.z;
            // Set before the routine starts, this keeps the following steps from walking on or
            // starting a second routine for the same point.
            waiting_ = true;
            startRoutine(nextLeg(k));
        }
    } else {
        return;
    }
    myTransform->setPosition(p);
    // Face the way he walks.
    const engine::Vec3 d = p - before;
    // A step of almost no length gives no direction, so he keeps the way he faced. The point
    // looked at is at his own height, which keeps him upright.
    if (d.x * d.x + d.z * d.z > 1e-10f) myTransform->lookAt(p + engine::Vec3{d.x, 0, d.z});
}

// Holds him at the point for 0.5, then makes that point the start of the next leg. Points 0 to 2
// lead on to the next one; after point 3 he walks off and is removed 3 later.
engine::Routine TargetManSAHandler::nextLeg(int reached) {
    co_await engine::wait(0.5);
    while (!enabled()) co_await engine::nextFrame();  // paused: he sets off once play goes on
    waiting_ = false;
    // He may have been hit during the wait; then the hit's own removal applies and no new leg
    // begins.
    if (_objectsState != ObjectsState::_scoringState) co_return;
    engine::SceneObject* point = wavepoints[reached].get();
    if (!point) co_return;
    _vInitilaPos = point->transform().position();
    if (reached < 3) {
        _eTARTGETSTATUS = static_cast<TARTGETSTATUS>(reached + 1);
        co_return;
    }
    scene().destroy(object(), 3.0);
    _objectsState = ObjectsState::_destroyingstate;
}

// He can be hit while walking, waiting at a point or walking off. The change to the initialised
// state stops walk and makes further touches count for nothing until he is removed.
void TargetManSAHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (_objectsState != ObjectsState::_scoringState && _objectsState != ObjectsState::_destroyingstate) return;
    _objectsState = ObjectsState::_initialisedState;
    if (GameManager* g = gm()) g->BillhitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
    scene().destroy(object(), 0.3);
    if (object().childCount() > 0) playAnimation(object().child(0));
}

ENGINE_COMPONENT(TargetManSAHandler);

}  // namespace game
