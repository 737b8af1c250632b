/*
 * Turns a tower about its local y axis from one tracked angle, mfYaw_. changeStateToNormal starts
 * a timed fast spin, after which fixedUpdate enters the scoring state and eases the tower to 180
 * degrees; the destroying state eases it to 0. A hit does not turn the tower itself: it only
 * reports to the street and scores.
 */
#include "game/streets/wi/orlando_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "game/streets/wi/wi_street_handler.h"

namespace game {

ENGINE_COMPONENT(OrlandoHandler);

namespace {
constexpr const char* kHitClip = "April 2-sfx-cricket-south africa -ball hit & rotate side of sa";
}

void OrlandoHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_idoomindex", _idoomindex);
}

void OrlandoHandler::start() {
    InitElements();
    mytransform = &object();
    mfYaw_ = transform().localEulerAngles().y;
}

// Only y is replaced, so any tilt in x and z stays. The angle is stored as well, since angles read
// back from a transform may come back wrapped.
void OrlandoHandler::setYaw(float yaw) {
    mfYaw_ = yaw;
    engine::Vec3 e = transform().localEulerAngles();
    e.y = yaw;
    transform().setLocalEulerAngles(e);
}

void OrlandoHandler::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    if (_bRotateTowerPart) {
        // Always 10 degrees ahead: a spin at the fast speed for as long as the flag is on.
        setYaw(engine::moveTowards(mfYaw_, mfYaw_ + 10.f, _fSpeedToRotate * 100.f * dt));
        // The remainder drops whole turns before easing starts: 610 becomes 250, leaving 70
        // degrees to reach 180 instead of 430.
        if (DelayTimer.IsTimerFinished(static_cast<float>(time().time()))) {
            _bRotateTowerPart = false;
            _objectsState = ObjectsState::_scoringState;
            mfYaw_ = std::fmod(mfYaw_, 360.f);
        }
        return;
    }
    if (_objectsState == ObjectsState::_scoringState) setYaw(engine::moveTowards(mfYaw_, 180.f, _fSpeedToRotate * dt));
    else if (_objectsState == ObjectsState::_destroyingstate) setYaw(engine::moveTowards(mfYaw_, 0.f, _fSpeedToRotate * dt));
}

void OrlandoHandler::changeStateToNormal() {
    _bRotateTowerPart = true;
    DelayTimer.StartTimer(static_cast<float>(time().time()), 0.5f);
}

void OrlandoHandler::showParticleForRotation() {
    createEffect(ParticalForDestroying, transform().position() - engine::Vec3{0, 1, 0});
}

void OrlandoHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void OrlandoHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (!beginStepGuard(mbIsHitted)) return;
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    // Sound and effect need a direct ball hit; the chain count and the score are given with a
    // power-up too.
    if (direct) playClip(kHitClip);
    if (WiStreetHandler* s = street()) {
        if (_idoomindex == 1) s->increaseOrlandoCount1();
        else s->increaseOrlandoCount2();
    }
    if (direct) createEffect(ParticalSustaining, PointCollided);
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
