// The windmill's hub, wings and tower.
#include "game/streets/sa/mill_fan_handler.h"

#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {
namespace {
constexpr const char* kMillClip = "April 1-Cricket sfx- west indies -ball hit wheal of wind mill";
}

void MillFanHandler::fields(engine::Fields& f) {
    SAScoringObjects::fields(f);
    f("_eMILLOBJECTS", _eMILLOBJECTS);
    f("mSpeedMultiplier", mSpeedMultiplier);
    f("mSpeedToReduce", mSpeedToReduce);
    f("mMaxMulValue", mMaxMulValue);
    f("mSpeedToInc", mSpeedToInc);
    f("mBonusPositionToGenerate", mBonusPositionToGenerate);
    f("mRotationNeededToBonus", mRotationNeededToBonus);
}

void MillFanHandler::start() {
    InitElements();
    mytransform = &transform();
    // The position at the start is kept, and the hub's hit effect appears there.
    templatePosition_ = mytransform->position();
    if (_eMILLOBJECTS == MILLOBJECTS::FANCENTER) {
        // Only the hub listens for the start of play, and listening_ makes onDestroy take back
        // just this call-back.
        EventManager::GameStart += GameEvent::bind(this, &MillFanHandler::gameEvent);
        listening_ = true;
    }
}

void MillFanHandler::onDestroy() {
    if (listening_) EventManager::GameStart -= GameEvent::bind(this, &MillFanHandler::gameEvent);
    listening_ = false;
}

void MillFanHandler::gameEvent() { _objectsState = ObjectsState::_scoringState; }

void MillFanHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void MillFanHandler::fixedUpdate() {
    if (_eMILLOBJECTS != MILLOBJECTS::FANCENTER) return;
    const float dt = static_cast<float>(time().delta());
    // Turning about its own position and its own right axis spins the hub in place. It spins in
    // every state; the states only change the multiplier. With _fSpeedToRotate at 40 and a
    // multiplier of 3 that is 120 degrees a second.
    mytransform->rotateAround(mytransform->position(), mytransform->right(), _fSpeedToRotate * mSpeedMultiplier * dt);
    if (_objectsState == ObjectsState::_scoringState) {
        mSpeedMultiplier = engine::moveTowards(mSpeedMultiplier, 1.f, mSpeedToReduce * dt);
    } else if (_objectsState == ObjectsState::_destroyingstate) {
        // A hit makes the hub speed up until it reaches mMaxMulValue; the change of state then
        // lets the branch above slow it down to 1 again.
        mSpeedMultiplier = engine::moveTowards(mSpeedMultiplier, mMaxMulValue, mSpeedToInc * dt);
        if (engine::approximately(mSpeedMultiplier, mMaxMulValue)) _objectsState = ObjectsState::_scoringState;
    }
}

void MillFanHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    playClip(kMillClip);
    switch (_eMILLOBJECTS) {
    case MILLOBJECTS::FANCENTER:
        // For the hub this state means speeding up, not removal; a hit while it slows down starts
        // the speeding up afresh.
        _objectsState = ObjectsState::_destroyingstate;
        if (_curPowerUp == POWERUPTYPE::NOTHING) {
            // The hub gives its bonus only for a hit without a power-up, and only once the wings
            // have been counted.
            wingCompletionCheck();
            createEffect(ParticalForDestroying, templatePosition_);
        }
        showScore(scoreToBeAdded, PointCollided);
        break;
    case MILLOBJECTS::FAN:
        wingChainStep();
        breakOff(PointCollided);
        if (GameManager* g = gm()) g->WindMillhitStatus(1);
        showScore(scoreToBeAdded, PointCollided);
        break;
    case MILLOBJECTS::TOWER:
        animationHitted(object().parent());
        showScore(scoreToBeAdded, PointCollided);
        break;
    }
}

void MillFanHandler::wingCompletionCheck() {
    SAStreetHandler* s = street();
    // The count must equal the total exactly, and nothing new is made while gBonusObjGenerated
    // still refers to an earlier bonus.
    if (!s || s->MillFanCountStatus() != s->MillFanTotal || gBonusObjGenerated) return;
    BonusObjectsCreator* c = creator();
    if (!c) return;
    engine::SceneObject* p = object().parent();
    // The bonus sets out from the parent's position, or from the hub's own if it has no parent.
    const engine::Vec3 from = p ? p->transform().position() : mytransform->position();
    gBonusObjGenerated = c->createObject(from, mBonusPositionToGenerate, mRotationNeededToBonus, BONUSAMOUNTTYPE::_1000score, 0);
}

void MillFanHandler::wingChainStep() {
    SAStreetHandler* s = street();
    if (!s) return;
    s->MillFanCountStatus(s->MillFanCountStatus() + 1);
    // Equality makes the street's reward fall on the hit that reaches the total, not on later
    // ones.
    if (s->MillFanCountStatus() == s->MillFanTotal) s->FanChainCompletionBonus();
}

void MillFanHandler::breakOff(engine::Vec3 PointCollided) {
    if (_objectsState == ObjectsState::_destroyingstate) return;  // already flying off
    _objectsState = ObjectsState::_destroyingstate;
    // The wing is detached before it is pushed, so that its former parent's movement no longer
    // carries it along.
    object().setParent(nullptr, true);
    if (auto* rb = getComponent<engine::Rigidbody>()) {
        // Torque and force have no effect on a kinematic body, so this has to come before both.
        rb->setKinematic(false);
        rb->addTorque(engine::kRight * 100.f, engine::ForceMode::Impulse);
        rb->addForceAtPosition(engine::kForward * 30.f, PointCollided, engine::ForceMode::Impulse);
    }
    // The delay of 1.5 leaves the wing in the scene while it flies off. It can be touched
    // meanwhile, and the state set above keeps it from being thrown a second time.
    scene().destroy(object(), 1.5);
}

ENGINE_COMPONENT(MillFanHandler);

}  // namespace game
