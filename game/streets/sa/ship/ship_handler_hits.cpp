// What each part of the pirate ship does when the ball (or a bomb blast) reaches it.
#include "engine/physics/hinge_joint.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/sa/sa_street_handler.h"
#include "game/streets/sa/ship/ship_handler.h"

namespace game {
namespace {
// Turns a hit into the reaction of the part's role, with one switch that hands the longer cases to
// helpers. Two things shape the result: whether the hit is direct or from a power-up, and the
// part's _objectsState. The box chain crosses parts through the street: opened boxes are counted
// there, the count wakes the bonus elements, and a hit on an awake element releases the treasure
// box. Anchor hits are also counted on the street, not on the part.
constexpr const char* kBoxClip = "April 1-Cricket sfx- west indies -hit and rotate in the ship";
constexpr const char* kHullClip = "April 1-Cricket sfx- west indies -Ball hit on ship";
constexpr int kAnchorHitsToBreak = 3;
}  // namespace

void ShipHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    // The guard is set before the role is looked at, so even a hit that has no effect uses up the
    // part's turn until lateUpdate clears it.
    if (mbIsHittedThis) return;
    mbIsHittedThis = true;
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    SAStreetHandler* s = street();
    switch (_eSHIPELEMENTTYPE) {
    case SHIPELEMENTTYPE::STEERINGWHEEL:
        if (!direct) break;  // a blast does not turn the wheel
        if (s) s->_changeShipState.raise();
        _objectsState = ObjectsState::_destroyingstate;
        showScore(scoreToBeAdded, PointCollided);
        break;
    case SHIPELEMENTTYPE::ROTATORBOX1:
    case SHIPELEMENTTYPE::ROTATORBOX2: {
        // Read before the state changes below, so each box is counted once. With the default need
        // of 2, opening the second box wakes the bonus elements.
        const bool closed = _objectsState == ObjectsState::_initialisedState;
        if (direct) {
            playClip(kBoxClip);
            showScore(scoreToBeAdded, PointCollided);
        }
        if (closed) {
            _objectsState = ObjectsState::_scoringState;
            if (s) s->checkShipBoxIndex();
            // A direct hit has already scored above. A blast scores only when it opens
            // ROTATORBOX2; opening ROTATORBOX1 by blast counts the box without points.
            if (!direct && _eSHIPELEMENTTYPE == SHIPELEMENTTYPE::ROTATORBOX2) showScore(scoreToBeAdded, PointCollided);
        }
        break;
    }
    case SHIPELEMENTTYPE::BONUSELEMENT1:
    case SHIPELEMENTTYPE::BONUSELEMENT2: {
        // Must be read first: createPiratesTreasureBox raises the list this element is on, which
        // moves it out of the scoring state. A direct hit scores in any state, a blast only in
        // this one.
        const bool hittable = _objectsState == ObjectsState::_scoringState;
        if (hittable) createPiratesTreasureBox();
        if (direct || hittable) showScore(scoreToBeAdded, PointCollided);
        break;
    }
    case SHIPELEMENTTYPE::TREASUREBOX: treasureHit(PointCollided); break;
    case SHIPELEMENTTYPE::SHIPCOLLIDER: {
        engine::SceneObject* ship = object().parent();
        ShipHandler* shipPart = ship ? ship->getComponent<ShipHandler>() : nullptr;
        // Cannons answer only while the ship is in its initialised state, not in the scoring state
        // set by gameEvent or the destroying state set through the wheel.
        if (shipPart && shipPart->_objectsState == ObjectsState::_initialisedState && s) s->ChangeCanonState();
        animationHitted(ship ? ship->parent() : nullptr);
        showScore(scoreToBeAdded, PointCollided);
        if (direct) playClip(kHullClip);
        break;
    }
    case SHIPELEMENTTYPE::PIRATE: collidedPirate(PointCollided); break;
    case SHIPELEMENTTYPE::ANCHOR: anchorHit(PointCollided); break;
    default: break;  // the ship itself, cannons, their balls and the anchor pivot do not react
    }
}

void ShipHandler::createPiratesTreasureBox() {
    SAStreetHandler* s = street();
    if (!s) return;
    // Moves the subscribed bonus elements from scoring to destroying, so hitting the other one
    // afterwards releases no second box.
    s->_BonusRotationBoxRotationState.raise();
    engine::Vec3 at = transform().position();
    // The box appears at the first deck point still in the ship's list, one that no pirate was
    // given. With no ship or no point left, it appears at this element.
    if (ShipHandler* ship = shipPart()) {
        for (const auto& p : ship->WavePoints)
            if (engine::SceneObject* point = p.get()) {
                at = point->transform().position();
                break;
            }
    }
    s->createTreasureBox(at);
}

void ShipHandler::collidedPirate(engine::Vec3 PointCollided) {
    if (object().childCount() > 0) playAnimation(object().child(0));
    if (GameManager* g = gm()) {
        g->PiratehitStatus(1);
        g->scoreStatus(0);
    }
    // The delay leaves the animation started above 0.3 s to be seen.
    destroythis(0.3f);
    showScore(scoreToBeAdded, PointCollided);
}

// The one-argument AnchorCountStatus adds to the count and the other reads it. Hits one and two
// only count; the third breaks the hinge, resets the count through AnchorHitEvent and scores.
void ShipHandler::anchorHit(engine::Vec3 PointCollided) {
    SAStreetHandler* s = street();
    if (s) s->AnchorCountStatus(1);
    if (GameManager* g = gm()) g->AnchorhitStatus(1);
    if (!s || s->AnchorCountStatus() < kAnchorHitsToBreak) return;
    if (auto* hinge = getComponent<engine::HingeJoint>()) {
        // A joint takes its break force when it joins the world: join it again, and it gives way at once.
        hinge->breakForce = 0;
        hinge->setEnabled(false);
        hinge->setEnabled(true);
    }
    s->AnchorHitEvent();
    showScore(scoreToBeAdded, PointCollided);
    // Walks from the anchor's parent to the pivot's first child and hides it, checking each level
    // so that a differently built ship is left as it is.
    if (engine::SceneObject* p = object().parent())
        if (engine::SceneObject* pivotParent = p->find("AnchorPivotParent"); pivotParent && pivotParent->childCount() > 0)
            if (engine::SceneObject* pivot = pivotParent->child(0); pivot->childCount() > 0) pivot->child(0)->setActive(false);
}

void ShipHandler::treasureHit(engine::Vec3 PointCollided) {
    if (BonusObjectsCreator* c = creator()) {
        const engine::Vec3 turn{0, 0, -90};
        // Both rewards start at the contact point and part from there: a hit at (11, 21, 39) sends
        // one to y 22 and the other to y 19.
        c->createObject(PointCollided, PointCollided + engine::Vec3{0, 1, 0}, turn, BONUSAMOUNTTYPE::_1000score, 0);
        c->createObject(PointCollided, PointCollided - engine::Vec3{0, 2, 0}, turn, BONUSAMOUNTTYPE::_1000score, 0);
    }
    showScore(scoreToBeAdded, PointCollided);
    // Comes last because it unsubscribes the box and requests its removal, or its parent's.
    Replay();
}

}  // namespace game
