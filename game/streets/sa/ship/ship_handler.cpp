// The pirate ship's parts: start-up by role, the event and call-back subscriptions, timers, the hit guard,
// the cannon rule the street runs, and removal.
#include "game/streets/sa/ship/ship_handler.h"

#include <cmath>
#include <string>

#include "engine/app/log.h"
#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/play/linear_relation.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {

// Runs all the ship's parts from one class, with the role field choosing what start and subscribe
// do. Parts act on each other mostly by changing _objectsState: street call-backs, game events and
// timers write it, and one value means different things for different roles. The ship must place
// its pirates before a treasure box is released, since the deck points they leave over are used
// for that box. Cannons are copies made on demand from the street's template and are driven by two
// countdowns. Removal goes through Replay, which unsubscribes before it destroys.
void ShipHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eSHIPELEMENTTYPE", _eSHIPELEMENTTYPE);
    f("WavePoints", WavePoints);
    f("_CanonTargets", _CanonTargets);
    f("_gPirate", _gPirate);
    f("_AnchorTransform", _AnchorTransform);
    f("xpostoreach_scoring", xpostoreach_scoring);
    f("zpostoreach_scoring", zpostoreach_scoring);
    f("scoringRotation", scoringRotation);
    f("xpostoreach_destroying", xpostoreach_destroying);
    f("zpostoreach_destroying", zpostoreach_destroying);
    f("scoringTimeForShip", scoringTimeForShip);
    f("pirateCount", pirateCount);
    f("targetPos", targetPos);
    f("_CanonDelayTime", _CanonDelayTime);
    f("mSpeedMultiplier", mSpeedMultiplier);
    f("mReducingSpeed", mReducingSpeed);
    f("mMinMulSpeedOfBoat", mMinMulSpeedOfBoat);
    f("mbIsDestroyingParent", mbIsDestroyingParent);
    f("mvCanonBonusPoint", mvCanonBonusPoint);
}

// Only the ship role needs more than the common set-up. Its x stays as placed and z is worked out
// from it, on the line that joins (34, 23) to the anchorage, (8, 40) by default.
void ShipHandler::start() {
    InitElements();
    mytransform = &transform();
    mvTempAngles = mytransform->localEulerAngles();
    heading_ = mytransform->eulerAngles().y;
    subscribe(true);
    if (_eSHIPELEMENTTYPE == SHIPELEMENTTYPE::SHIP) {
        // It waits on its way in, wherever the street that carries it stands.
        mvTempPos = mytransform->position();
        mvTempPos.z = LinearRelationValue(kSailInFromX, kSailInFromZ, xpostoreach_scoring, zpostoreach_scoring, mvTempPos.x);
        mytransform->setPosition(mvTempPos);
        placePirates();
    }
}

void ShipHandler::onDestroy() { subscribe(false); }

// The subscribed_ guard makes repeated calls harmless, which matters because Replay and
// deleteCanonPoints unsubscribe and onDestroy then does so again. Adding and removing share this
// one path, so the role must not change between the two calls, or the removal would edit another
// list than the one that was added to.
void ShipHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &ShipHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &ShipHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &ShipHandler::Replay);
    auto edit = [on](GameEventList& list, const GameEvent& e) {
        if (on) list += e;
        else list -= e;
    };
    edit(EventManager::Pause, pause);
    edit(EventManager::Resume, resume);
    edit(EventManager::Replay, replay);
    edit(EventManager::GameOver, replay);
    edit(EventManager::Quit, replay);
    // Without a street the part still follows the game-wide events but joins none of the street's
    // lists.
    SAStreetHandler* s = street();
    switch (_eSHIPELEMENTTYPE) {
    case SHIPELEMENTTYPE::SHIP:
        edit(EventManager::GameStart, GameEvent::bind(this, &ShipHandler::gameEvent));
        if (s) edit(s->_changeShipState, GameEvent::bind(this, &ShipHandler::changeShipState));
        break;
    case SHIPELEMENTTYPE::BONUSELEMENT1:
    case SHIPELEMENTTYPE::BONUSELEMENT2:
        if (s) edit(s->_BonusRotationBoxRotationState, GameEvent::bind(this, &ShipHandler::setBonusRotaionObjectsState));
        break;
    case SHIPELEMENTTYPE::STEERINGWHEEL:
        if (s) edit(s->_steeringWheelState, GameEvent::bind(this, &ShipHandler::changeSteeringWheelState));
        break;
    case SHIPELEMENTTYPE::ROTATORBOX1:
    case SHIPELEMENTTYPE::ROTATORBOX2:
        if (s) edit(s->_setRotionBoxBack, GameEvent::bind(this, &ShipHandler::setRotationBoxBack));
        break;
    default: break;
    }
}

void ShipHandler::placePirates() {
    if (_gPirate.empty()) return;
    for (int i = 0; i < pirateCount; ++i) {
        // Drop points that no longer exist; a deck with no free point takes no more pirates.
        std::erase_if(WavePoints, [](const engine::Ref<engine::SceneObject>& p) { return !p; });
        if (WavePoints.empty()) return;
        // The result is used directly as an index, so the upper bound has to be exclusive.
        const int k = random().range(0, static_cast<int>(WavePoints.size()));
        engine::SceneObject* point = WavePoints[static_cast<std::size_t>(k)].get();
        // Taking the point out of the list keeps two pirates from sharing a place. With 5 points
        // and 3 pirates, 2 points remain, and createPiratesTreasureBox later uses the first of
        // them.
        WavePoints.erase(WavePoints.begin() + k);
        engine::SceneObject& pirate = scene().instantiate(_gPirate, point);
        pirate.transform().setLocalPosition({0, 2.5f, 0});
    }
}

// The street's link is tried first, then the search climbs from this object through its parents.
// The role is checked both times because every part carries this same class, so finding a
// ShipHandler alone proves nothing. The result is null when neither way finds a ship.
ShipHandler* ShipHandler::shipPart() const {
    auto isShip = [](ShipHandler* h) { return h && h->_eSHIPELEMENTTYPE == SHIPELEMENTTYPE::SHIP; };
    if (SAStreetHandler* s = street())
        if (engine::SceneObject* o = s->gShipRef.get())
            if (ShipHandler* h = o->getComponent<ShipHandler>(); isShip(h)) return h;
    for (engine::SceneObject* o = &object(); o; o = o->parent())
        if (ShipHandler* h = o->getComponent<ShipHandler>(); isShip(h)) return h;
    return nullptr;
}

// ---- call-back operations ----

void ShipHandler::gameEvent() {
    _objectsState = ObjectsState::_scoringState;
    playClip("April 1-Cricket sfx- west indies -ship controller hit and ship start");
}

// The state changes at once; the countdown started here is what ends it, when runTimers sets the
// scoring state again.
void ShipHandler::changeShipState() {
    _objectsState = ObjectsState::_destroyingstate;
    DelayForState.StartTimer(static_cast<float>(time().time()), scoringTimeForShip);
}

// The initialised state is left on the first call and not entered again here; later calls swap
// between the other two.
void ShipHandler::changeSteeringWheelState() {
    switch (_objectsState) {
    case ObjectsState::_initialisedState: _objectsState = ObjectsState::_scoringState; break;
    case ObjectsState::_scoringState: _objectsState = ObjectsState::_destroyingstate; break;
    case ObjectsState::_destroyingstate: _objectsState = ObjectsState::_scoringState; break;
    }
}

// Unlike the wheel, this stops at the destroying state, so a third raise changes nothing. The
// first raise comes when enough rotating boxes are open, the second from createPiratesTreasureBox.
void ShipHandler::setBonusRotaionObjectsState() {
    if (_objectsState == ObjectsState::_initialisedState) _objectsState = ObjectsState::_scoringState;
    else if (_objectsState == ObjectsState::_scoringState) _objectsState = ObjectsState::_destroyingstate;
}

void ShipHandler::setRotationBoxBack() { _objectsState = ObjectsState::_destroyingstate; }

// ---- cannons ----

void ShipHandler::fireCanonForStreet(SAStreetHandler& street) {
    // The index is raised before use and counts from 1, so the port is index - 1: the first call
    // gives index 1 and port 0, the fourth gives index 4 and port 3 and then resets to 0. It
    // advances even when no cannon can be made.
    ++street.CanonIndex;
    engine::logLine("CanonIndex " + std::to_string(street.CanonIndex));
    ShipHandler* ship = nullptr;
    if (engine::SceneObject* o = street.gShipRef.get()) ship = o->getComponent<ShipHandler>();
    // Used when the street's link is empty or its object has no ShipHandler: the ship is then
    // looked up by role among the street's children.
    if (!ship) {
        std::vector<ShipHandler*> parts;
        street.object().getComponentsInChildren(parts, true);
        for (ShipHandler* p : parts)
            if (p->_eSHIPELEMENTTYPE == SHIPELEMENTTYPE::SHIP) ship = p;
    }
    const std::size_t port = static_cast<std::size_t>(street.CanonIndex - 1);
    // The cycle is four calls long whatever the list holds. With only 2 ports, the third and
    // fourth calls fire nothing.
    if (ship && !street._gCanon.empty() && port < ship->_CanonTargets.size()) {
        // Under the ship part itself, so the cannon stays in its port when the ship turns or leaves.
        engine::SceneObject& copy = street.scene().instantiate(street._gCanon, &ship->object());
        if (ShipHandler* canon = copy.getComponent<ShipHandler>()) {
            // The cannon gets its own copy of the port, so setting shootCanon later leaves the
            // ship's list untouched. It must be filled before shootCanonOfIndex, which returns at
            // once on an empty list.
            canon->_CanonTargets.assign(1, ship->_CanonTargets[port]);
            canon->shootCanonOfIndex();
        }
    }
    if (street.CanonIndex >= 4) street.CanonIndex = 0;
}

void ShipHandler::shootCanonOfIndex() {
    if (_CanonTargets.empty()) return;
    const CanonTargets& port = _CanonTargets[0];
    transform().setLocalPosition(port.RestingPos);
    // One cannon serves every port: it turns to run out through its own, keeping its barrel's elevation.
    const engine::Vec3 out = port.shootingPos - port.RestingPos;
    // A port whose two positions differ only in height, or not at all, gives no direction, and the
    // cannon then keeps its yaw. Otherwise yaw is measured from +z towards +x: an offset of (1, 0,
    // 0) gives 90 degrees and (0, 0, 1) gives 0.
    if (out.x * out.x + out.z * out.z > 1e-8f) {
        const engine::Vec3 e = transform().localEulerAngles();
        transform().setLocalEulerAngles({e.x, glm::degrees(std::atan2(out.x, out.z)), e.z});
    }
    // When this ends, runTimers puts the cannon in the scoring state.
    CanonTimerShooting.StartTimer(static_cast<float>(time().time()), _CanonDelayTime);
}

// Wakes the ball by setting the state on its own ShipHandler, marks the port as fired and shows
// the firing objects. Any of these that is absent is skipped. Half a second later runTimers moves
// the cannon to the destroying state.
void ShipHandler::shootCanonNow() {
    if (engine::SceneObject* ball = object().find("CanonBomb"))
        if (ShipHandler* b = ball->getComponent<ShipHandler>()) b->_objectsState = ObjectsState::_scoringState;
    if (!_CanonTargets.empty()) _CanonTargets[0].shootCanon = true;
    if (object().childCount() > 0) object().child(0)->setActive(true);
    if (engine::SceneObject* fired = object().find("CannonBallFired")) fired->setActive(true);
    playClip("April 1-Cricket sfx- west indies -gun fire(from boat)");
    CanonTimerForLoading.StartTimer(static_cast<float>(time().time()), 0.5f);
}

void ShipHandler::deleteCanonPoints() { subscribe(false); }

// ---- per step / per frame ----

void ShipHandler::runTimers() {
    // The checks run in a fixed order and the last one wins: if both cannon countdowns end in the
    // same step, the cannon is left in the destroying state.
    const float now = static_cast<float>(time().time());
    if (DelayForState.IsTimerFinished(now)) _objectsState = ObjectsState::_scoringState;
    if (CanonTimerShooting.IsTimerFinished(now)) _objectsState = ObjectsState::_scoringState;
    if (CanonTimerForLoading.IsTimerFinished(now)) _objectsState = ObjectsState::_destroyingstate;
}

void ShipHandler::lateUpdate() {
    // CollidedThis sets this flag, so a part reacts to one hit at most between two late updates,
    // even if a ball and a blast reach it together.
    mbIsHittedThis = false;
    if (_eSHIPELEMENTTYPE == SHIPELEMENTTYPE::ANCHORPIVOT)
        if (engine::SceneObject* t = _AnchorTransform.get()) transform().lookAt(t->transform().position());
}

void ShipHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

// ---- events and removal ----

void ShipHandler::Pause() { setEnabled(false); }
void ShipHandler::Resume() { setEnabled(true); }

// Call-backs are dropped first so that no list can still call a part that is going away. With
// mbIsDestroyingParent set but no parent, the part removes itself.
void ShipHandler::Replay() {
    subscribe(false);
    engine::SceneObject* target = &object();
    if (mbIsDestroyingParent && object().parent()) {
        target = object().parent();
        // A cannon removed through its child is unsubscribed here too, before its destruction is
        // requested.
        if (ShipHandler* canon = target->getComponent<ShipHandler>()) canon->deleteCanonPoints();
    }
    // A child and its parent can both get the same event and ask for the same object to go; the
    // second request is skipped.
    if (!target->destroyRequested()) scene().destroy(*target);
}

// The part stays subscribed and in the scene until the delay has passed.
void ShipHandler::destroythis(float delayTime) {
    invoke(delayTime, [this] { Replay(); });
}

ENGINE_COMPONENT(ShipHandler);

}  // namespace game
