// The pirate ship's motion, per physics step by role: the ship sailing in and out (turning its bow to where it
// goes), the steering wheel, the rotating boxes, the bonus elements, the treasure box, the cannons and their
// balls.
#include <cmath>

#include "engine/scene/scene.h"
#include "game/play/linear_relation.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/sa/sa_street_handler.h"
#include "game/streets/sa/ship/ship_handler.h"

namespace game {
namespace {

// The cannon ball flies out along its cannon to this local z, then lands.
constexpr float kCanonBallRange = 31;
// A step longer than this is a jump between the two sailing lines, not a heading.
constexpr float kMaxHeadingStep = 1;

/// Yaw (degrees) of the way from (x0, z0) to (x1, z1).
float yawTowards(float x0, float z0, float x1, float z1) { return glm::degrees(std::atan2(x1 - x0, z1 - z0)); }

/// Yaw of one step's way; `keep` for no step or for a jump between the two sailing lines.
float headingOf(engine::Vec3 from, engine::Vec3 to, float keep) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float step = std::sqrt(dx * dx + dz * dz);
    if (step < 1e-5f || step > kMaxHeadingStep) return keep;
    return yawTowards(from.x, from.z, to.x, to.z);
}

float moveTowardsAngle(float current, float target, float maxStep) {
    float delta = std::fmod(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    float next = std::abs(delta) <= maxStep ? current + delta : current + (delta > 0 ? maxStep : -maxStep);
    next = std::fmod(next, 360.f);
    return next < 0 ? next + 360.f : next;
}

}  // namespace

void ShipHandler::fixedUpdate() {
    runTimers();
    const float dt = static_cast<float>(time().delta());
    switch (_eSHIPELEMENTTYPE) {
    case SHIPELEMENTTYPE::SHIP: sail(dt); break;
    case SHIPELEMENTTYPE::STEERINGWHEEL: turnWheel(dt); break;
    case SHIPELEMENTTYPE::ROTATORBOX1:
    case SHIPELEMENTTYPE::ROTATORBOX2: turnBox(dt); break;
    case SHIPELEMENTTYPE::BONUSELEMENT1:
    case SHIPELEMENTTYPE::BONUSELEMENT2:
        // A hittable bonus element spins so that it stands out on the deck.
        if (_objectsState == ObjectsState::_scoringState)
            mytransform->rotateAround(mytransform->position(), mytransform->up(), _fSpeedToRotate * dt);
        break;
    case SHIPELEMENTTYPE::TREASUREBOX: flyTreasure(dt); break;
    case SHIPELEMENTTYPE::CANON: moveCanon(dt); break;
    case SHIPELEMENTTYPE::CANONBOMB: flyCanonBall(dt); break;
    default: break;
    }
}

void ShipHandler::sail(float dt) {
    const engine::Vec3 from = mytransform->position();
    mvTempPos = from;
    // The bow turns to where the ship goes; waiting out at sea it comes about for the way back, and at anchor
    // it lies along its way in, its port side (and anchor) to the street.
    float wanted = yawTowards(kSailInFromX, kSailInFromZ, xpostoreach_scoring, zpostoreach_scoring);
    if (_objectsState == ObjectsState::_scoringState) {
        mvTempPos.x = engine::moveTowards(mvTempPos.x, xpostoreach_scoring, mSpeedMultiplier * _fSpeedToMove * dt);
        mvTempPos.z = LinearRelationValue(kSailInFromX, kSailInFromZ, xpostoreach_scoring, zpostoreach_scoring, mvTempPos.x);
        mSpeedMultiplier = engine::moveTowards(mSpeedMultiplier, mMinMulSpeedOfBoat, mReducingSpeed);
        mytransform->setPosition(mvTempPos);
        wanted = headingOf(from, mvTempPos, heading_);
        if (engine::approximately(mvTempPos.x, xpostoreach_scoring) &&
            engine::approximately(mvTempPos.z, zpostoreach_scoring)) {
            _objectsState = ObjectsState::_initialisedState;
            if (SAStreetHandler* s = street()) s->_steeringWheelState.raise();
            mSpeedMultiplier = 1;
        }
    } else if (_objectsState == ObjectsState::_destroyingstate) {
        mvTempPos.x = engine::moveTowards(mvTempPos.x, xpostoreach_destroying, _fSpeedToMove * dt);
        mvTempPos.z = LinearRelationValue(xpostoreach_scoring, zpostoreach_scoring, xpostoreach_destroying,
                                          zpostoreach_destroying, mvTempPos.x);
        mytransform->setPosition(mvTempPos);
        wanted = mvTempPos == from ? yawTowards(from.x, from.z, xpostoreach_scoring, zpostoreach_scoring)
                                   : headingOf(from, mvTempPos, heading_);
    }
    heading_ = moveTowardsAngle(heading_, wanted, _fSpeedToRotate * dt);
    mvTempAngles = mytransform->eulerAngles();
    if (!engine::approximately(mvTempAngles.y, heading_))
        mytransform->setEulerAngles({mvTempAngles.x, heading_, mvTempAngles.z});
}

void ShipHandler::turnWheel(float dt) {
    float degrees = 0;
    if (_objectsState == ObjectsState::_initialisedState) degrees = _fSpeedToRotate * dt;
    else if (_objectsState == ObjectsState::_destroyingstate) degrees = -100.f * _fSpeedToRotate * dt;
    if (degrees != 0) mytransform->rotateAround(mytransform->position(), mytransform->forward(), degrees);
}

void ShipHandler::turnBox(float dt) {
    float wanted = 0;
    if (_objectsState == ObjectsState::_scoringState) wanted = scoringRotation;
    else if (_objectsState == ObjectsState::_destroyingstate) wanted = 179;
    else return;
    mvTempAngles.y = engine::moveTowards(mvTempAngles.y, wanted, _fSpeedToRotate * dt);
    mytransform->setLocalEulerAngles(mvTempAngles);
}

void ShipHandler::flyTreasure(float dt) {
    if (_objectsState != ObjectsState::_initialisedState) return;
    mytransform->setPosition(engine::moveTowards(mytransform->position(), targetPos, _fSpeedToMove * dt));
    mytransform->rotateAround(mytransform->position(), mytransform->up(), _fSpeedToRotate * dt);
}

void ShipHandler::moveCanon(float dt) {
    if (_CanonTargets.empty()) return;
    CanonTargets& port = _CanonTargets[0];
    if (_objectsState == ObjectsState::_scoringState) {
        mvTempPos = engine::moveTowards(mytransform->localPosition(), port.shootingPos, _fSpeedToMove * dt);
        mytransform->setLocalPosition(mvTempPos);
        if (engine::samePosition(mvTempPos, port.shootingPos) && !port.shootCanon) shootCanonNow();
    } else if (_objectsState == ObjectsState::_destroyingstate) {
        mvTempPos = engine::moveTowards(mytransform->localPosition(), port.RestingPos, 3.f * _fSpeedToMove * dt);
        mytransform->setLocalPosition(mvTempPos);
        if (engine::samePosition(mvTempPos, port.RestingPos)) port.shootCanon = false;
    }
}

void ShipHandler::flyCanonBall(float dt) {
    if (_objectsState != ObjectsState::_scoringState) return;
    const float z = engine::moveTowards(mytransform->localPosition().z, kCanonBallRange, _fSpeedToMove * dt);
    mytransform->setLocalPosition({0, 0, z});
    if (z != kCanonBallRange) return;
    _objectsState = ObjectsState::_initialisedState;
    engine::Vec3 aim = mvCanonBonusPoint;
    if (engine::SceneObject* p = object().parent())
        if (ShipHandler* canon = p->getComponent<ShipHandler>(); canon && !canon->_CanonTargets.empty())
            aim = canon->_CanonTargets[0]._BonusGenerationPoint;
    if (BonusObjectsCreator* c = creator())
        c->createObject(mvCanonBonusPoint, aim, {0, 30, 270}, BONUSAMOUNTTYPE::_300score, 0);
    mbIsDestroyingParent = true;
    Replay();
}

}  // namespace game
