// The small boat, its search light, the light's target and its gun.
#include "game/streets/sa/small_boat_handler.h"

#include "engine/physics/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"

namespace game {
namespace {
constexpr const char* kBoatClip = "April 1-Cricket sfx- west indies -Ball hit on boat";
constexpr const char* kGunClip = "April 1-Cricket sfx- west indies -gun fire(from boat)";

// Gives null for a null object and for one without children, so the result of a find can be passed
// straight in.
engine::SceneObject* firstChild(engine::SceneObject* o) { return o && o->childCount() > 0 ? o->child(0) : nullptr; }
}  // namespace

void SmallBoatHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eBOATOBJECTS", _eBOATOBJECTS);
    f("_vLookObjectBorder1", _vLookObjectBorder1);
    f("_vLookObjectBorder2", _vLookObjectBorder2);
    f("_idirindexforLookObject", _idirindexforLookObject);
}

SmallBoatHandler* SmallBoatHandler::handlerOf(engine::SceneObject* o) {
    return o ? o->getComponent<SmallBoatHandler>() : nullptr;
}

// The ray, the light's target and the gun are looked up under the shared parent. Without a parent
// these references stay empty, and the code that uses them tests for that.
void SmallBoatHandler::start() {
    InitElements();
    mytransform = &transform();
    if (engine::SceneObject* parent = object().parent()) {
        LightRay = firstChild(parent->find("LightRay"));
        LightLookAtObject = firstChild(parent->find("Group003"));
        gun = parent->find("BoatGun");
    }
}

// The base ends the ball in either case but calls CollidedThis only while no power-up is in force.
void SmallBoatHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void SmallBoatHandler::lateUpdate() {
    // The light always faces its target.
    if (_eBOATOBJECTS != BOATOBJECTS::FRONTLIGHT) return;
    if (engine::SceneObject* target = LightLookAtObject.get()) mytransform->lookAt(target->transform().position());
}

// Only the light's target and the gun move here, and only in the scoring state, which the boat's
// CollidedThis sets on them from outside.
void SmallBoatHandler::fixedUpdate() {
    if (_objectsState != ObjectsState::_scoringState) return;
    const float dt = static_cast<float>(time().delta());
    if (_eBOATOBJECTS == BOATOBJECTS::FRONTLIGHTLOOKOBJECT) {
        const engine::Vec3 border = _idirindexforLookObject == 0 ? _vLookObjectBorder1 : _vLookObjectBorder2;
        engine::Vec3 p = mytransform->localPosition();
        const float step = _fSpeedToMove * dt;
        // Each axis moves by the same step on its own, so the path is not a straight line: an axis
        // with less way to go arrives first and waits there.
        for (int axis = 0; axis < 3; ++axis) p[axis] = engine::moveTowards(p[axis], border[axis], step);
        mytransform->setLocalPosition(p);
        // The turn depends on y alone, and 1 - index swaps 0 and 1, so the sweep goes back and
        // forth until blinkLight resets the state.
        if (engine::approximately(p.y, border.y)) _idirindexforLookObject = 1 - _idirindexforLookObject;
    } else if (_eBOATOBJECTS == BOATOBJECTS::GUN) {
        mytransform->rotateAround(mytransform->position(), mytransform->forward(), _fSpeedToRotate * dt);
        // The boat's hit starts this timer with 0.5; once it has run out, the state change stops
        // the swing.
        if (GunDelayTimer.IsTimerFinished(static_cast<float>(time().time()))) _objectsState = ObjectsState::_initialisedState;
    }
}

// Runs on whichever part was hit. Only the boat sets the others going, by writing the state of
// their own handlers; they then move in their own fixedUpdate.
void SmallBoatHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (_eBOATOBJECTS != BOATOBJECTS::BOAT) {
        playClip(kBoatClip);
        playClip(kGunClip);
        return;
    }
    playClip(kBoatClip);
    if (SmallBoatHandler* target = handlerOf(LightLookAtObject.get())) target->_objectsState = ObjectsState::_scoringState;
    if (SmallBoatHandler* g = handlerOf(gun.get())) {
        g->_objectsState = ObjectsState::_scoringState;
        g->GunDelayTimer.StartTimer(static_cast<float>(time().time()), 0.5f);
    }
    if (!ParticalSustaining.empty()) scene().instantiate(ParticalSustaining);
    // A hit during the blinking replaces the running routine, as two of them would toggle the same
    // ray and share one counter. The counter is kept, so a hit after four toggles leaves five
    // more.
    if (blinking_) stopRoutine(blinking_);
    blinking_ = startRoutine(blinkLight());
    showScore(scoreToBeAdded, PointCollided);
    playClip(kGunClip);
}

// Toggles the ray nine times, after random waits of 0.1 to 0.4, and on the tenth counted pass
// ends: counterToLight is then 9, and 9 + 1 > 9. That pass switches the ray off whatever its state
// and stops the target's sweep. Passes during a pause are not counted.
engine::Routine SmallBoatHandler::blinkLight() {
    for (;;) {
        co_await engine::wait(random().range(0.1f, 0.4f));
        if (!enabled()) continue;  // paused: the light holds as it is
        engine::MeshRenderer* ray = LightRay ? LightRay->getComponent<engine::MeshRenderer>() : nullptr;
        if (counterToLight + 1 > 9) {
            if (ray) ray->setEnabled(false);
            if (SmallBoatHandler* target = handlerOf(LightLookAtObject.get())) target->_objectsState = ObjectsState::_initialisedState;
            counterToLight = 0;
            // 0 stands for no routine running, so the next hit does not try to stop this finished
            // one.
            blinking_ = 0;
            co_return;
        }
        ++counterToLight;
        if (ray) ray->setEnabled(!ray->enabled());
    }
}

ENGINE_COMPONENT(SmallBoatHandler);

}  // namespace game
