/*
 * Turns the wheel about its right axis every physics step and lets a hit change only the speed,
 * through the shared object state. CollidedThis sets _scoringState; fixedUpdate then climbs to
 * mFastSpeed, switches to _destroyingstate and falls back to mNormalSpeed. Cabins use the same
 * class but leave both methods early.
 */
#include "game/streets/india/ferris_wheel.h"

#include "engine/physics/collider.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"

namespace game {

ENGINE_COMPONENT(FerrisWheel);

void FerrisWheel::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("eFerrisWheelType", eFerrisWheelType);
    f("mFastSpeed", mFastSpeed);
    f("mSpeedToIncrease", mSpeedToIncrease);
    f("mSpeedToDecrease", mSpeedToDecrease);
}

void FerrisWheel::start() {
    InitElements();
    mytransform = &transform();
    // Taken before any hit can change _fSpeedToRotate, since the wind-down needs the resting speed
    // to return to.
    mNormalSpeed = _fSpeedToRotate;
}

void FerrisWheel::fixedUpdate() {
    if (eFerrisWheelType != FERRISWHEELTYPE::WHEEL) return;
    mytransform->rotateAround(mytransform->position(), mytransform->right(),
                              _fSpeedToRotate * static_cast<float>(time().delta()));
    switch (_objectsState) {
    case ObjectsState::_scoringState:  // spinning up
        // The change is per step, not per second: from 50 to 550 by 10 takes 50 steps, and back by
        // 0.5 takes 1000. The equality test relies on moveTowards stopping exactly at its target.
        _fSpeedToRotate = engine::moveTowards(_fSpeedToRotate, mFastSpeed, mSpeedToIncrease);
        if (_fSpeedToRotate == mFastSpeed) _objectsState = ObjectsState::_destroyingstate;
        break;
    case ObjectsState::_destroyingstate:  // winding down
        _fSpeedToRotate = engine::moveTowards(_fSpeedToRotate, mNormalSpeed, mSpeedToDecrease);
        if (_fSpeedToRotate == mNormalSpeed) _objectsState = ObjectsState::_initialisedState;
        break;
    default: break;
    }
}

void FerrisWheel::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void FerrisWheel::onTriggerEnter(engine::Collider& other) {
    if (isBall(other.object())) endBall(other.object());
}

void FerrisWheel::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (!beginStepGuard(mbISHitted)) return;
    if (eFerrisWheelType != FERRISWHEELTYPE::WHEEL || _curPowerUp != POWERUPTYPE::NOTHING) return;
    // A hit during the wind-down lands here too and spins the wheel up again from its current
    // speed.
    _objectsState = ObjectsState::_scoringState;
    if (GameManager* g = gm()) g->GaintWheelHitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
    createEffect(ParticalForDestroying, PointCollided);
}

}  // namespace game
