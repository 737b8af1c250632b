// The bonus object's per-step motion by type (floating bob and spin, the level bonus growing in, the
// secondary motions), its life-timer checks, and the two timed routines: blinking and the bobbing flip.
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "engine/scene/transform.h"
#include "game/streets/bonus/bonus_object_handler.h"

namespace game {

namespace {

// Turns by the shorter way round and never past the target. From 350 to 10 the raw difference is
// -340, which becomes +20: a step of 5 gives 355, a step of 80 lands on 10 exactly. The result is
// not wrapped, so it can pass 360 or drop below 0.
float moveTowardsAngle(float current, float target, float maxStep) {
    float delta = std::fmod(target - current, 360.f);
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    if (std::fabs(delta) <= maxStep) return target;
    return current + (delta > 0 ? maxStep : -maxStep);
}

}  // namespace

// Moves the object first, then checks its countdowns: a finished life starts the destroying timer,
// and a finished destroying timer removes the object. Attached and secondary objects have no life
// check here, and power-up objects have no motion.
void BonusObjectHandler::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    const float t = now();
    switch (_eObjType) {
        case ObjType::_floating:
            stepFloating(dt);
            if (LifeTimeTimer.IsTimerFinished(t)) goToDestroying();
            break;
        case ObjType::_attached: break;
        case ObjType::LEVELBASED:
            stepLevelBonus(dt);
            if (LifeTimeTimer.IsTimerFinished(t)) startDestroyingTime();
            break;
        case ObjType::POWERTYPEBOMB:
        case ObjType::POWERTYPESPLITTER:
            if (LifeTimeTimer.IsTimerFinished(t)) startDestroyingTime();
            break;
        case ObjType::SecondBonusObjects: stepSecondary(dt); break;
    }
    // stepSecondary() may have removed the object during this very step, so the destroying timer
    // is not looked at any more.
    if (removed_) return;
    if (DestroyingTimer.IsTimerFinished(t)) Replay();
}

void BonusObjectHandler::stepFloating(float dt) {
    engine::Transform& me = transform();
    if (_objectsState == ObjectsState::_initialisedState) {
        // A fixed angle per physics step, not scaled by dt: the default speed of 15 turns 30
        // degrees each step, so the visible spin depends on the step rate.
        if (_bRotateThis) me.rotate({0, 0, 2.f * _movingSpeed}, engine::Space::Self);
        else if (mfSpeedToReachTarget > 0)
            me.setPosition(engine::moveTowards(me.position(), _targetPos, mfSpeedToReachTarget * dt));
        // moveTowards() stops exactly on the target, so a flying object does meet this test. One
        // that is away from its target with no flight speed stays in the first state, and its life
        // does not begin.
        if (engine::samePosition(me.position(), _targetPos)) {
            _objectsState = ObjectsState::_scoringState;
            startLifeTimeTimer();
        }
    } else if (_objectsState == ObjectsState::_scoringState) {
        bob(1);
    }
}

// Bobbing: the coordinate heads for one own-scale step away in the current direction, at a fifth of the
// moving speed; the direction flips every 0.4 s.
void BonusObjectHandler::bob(int axis) {
    engine::Transform& me = transform();
    const float dt = static_cast<float>(time().delta());
    mvTempPos = me.position();
    const float scale = me.localScale()[axis];
    // The step is the smaller of the object's scale and the speed limit. At speed 15 the limit is
    // 3 units per second, or about 1.2 units between two flips; a scale of 0 on this axis means no
    // movement.
    mvTempPos[axis] = engine::moveTowards(mvTempPos[axis], mvTempPos[axis] + scale * static_cast<float>(_dirTomove),
                                          _movingSpeed / 5.f * dt);
    me.setPosition(mvTempPos);
}

// Two phases: growing with a fast spin, then turning back to the starting angle. At the default 2
// units per second a final scale of 1 is reached after 0.5 s.
void BonusObjectHandler::stepLevelBonus(float dt) {
    engine::Transform& o = outer();
    if (_objectsState == ObjectsState::_initialisedState) {
        const engine::Vec3 s = o.localScale();
        o.setLocalScale({engine::moveTowards(s.x, mFinalScaleToReach.x, mSpeedToScale * dt),
                         engine::moveTowards(s.y, mFinalScaleToReach.y, mSpeedToScale * dt),
                         engine::moveTowards(s.z, mFinalScaleToReach.z, mSpeedToScale * dt)});
        o.rotate({0, mSpeedToRotate * dt, 0}, engine::Space::World);
        // The x axis alone ends the growth, so this relies on y and z having no farther to go than
        // x.
        if (engine::approximately(o.localScale().x, mFinalScaleToReach.x))
            _objectsState = ObjectsState::_scoringState;
    } else if (_objectsState == ObjectsState::_scoringState) {
        mvTempAngles = o.eulerAngles();
        // The spin stops at an arbitrary angle; this brings y back to the saved one. At 4000
        // degrees per second and a step of 0.02 s that is up to 80 degrees a step, so it takes
        // only a few steps.
        mvTempAngles.y = moveTowardsAngle(mvTempAngles.y, mInitialAngle.y, mSpeedToRotate * dt);
        o.setEulerAngles(mvTempAngles);
    }
}

void BonusObjectHandler::stepSecondary(float dt) {
    // The first step only changes the state; motion begins with the next one.
    if (_objectsState == ObjectsState::_initialisedState) {
        _objectsState = ObjectsState::_scoringState;
        return;
    }
    if (_objectsState != ObjectsState::_scoringState) return;
    engine::Transform& me = transform();
    const float S = _SpeedToAnimateForSecondaryObjects;
    switch (_SecondaryBonusAnimType) {
        case eSecondaryBonusAnimType::Rotating: me.rotate({0, S * dt, 0}, engine::Space::World); break;
        case eSecondaryBonusAnimType::MovingUp:
        case eSecondaryBonusAnimType::MovingDown: {
            mvTempPos = me.position();
            // Up and down share this code because the target height alone sets the direction.
            mvTempPos.y = engine::moveTowards(mvTempPos.y, _targetPos.y, S * dt);
            me.setPosition(mvTempPos);
            // Reached its height uncollected: it leaves without counting.
            if (engine::approximately(mvTempPos.y, _targetPos.y)) Replay();
            break;
        }
        // Both floating motions go by _movingSpeed inside bob(), not by S; axis 1 is y and axis 0
        // is x.
        case eSecondaryBonusAnimType::FloatingUpDown: bob(1); break;
        case eSecondaryBonusAnimType::FloatingSideWays: bob(0); break;
    }
}

// ---- timed routines ----

void BonusObjectHandler::startBlinking(double period) {
    // The routine loops without end, so a second one would change the look twice as often. The
    // first caller's period holds, and later calls are ignored.
    if (blinking_) return;
    blinking_ = true;
    startRoutine(blink(period));
}

void BonusObjectHandler::startDirectionFlip() {
    // Two flip routines side by side would disturb each other's rhythm, so only one is ever
    // started.
    if (flipping_) return;
    flipping_ = true;
    startRoutine(flipDirection());
}

engine::Routine BonusObjectHandler::blink(double period) {
    for (;;) {
        // Waiting comes first, so the normal look lasts one full period before the first change.
        // _countIndex starts at 0, which makes the first change the dull one.
        co_await engine::wait(period);
        if (!enabled()) continue;  // paused: the look holds
        if (engine::MeshRenderer* r = renderer()) {
            r->setMaterial(_countIndex % 2 == 1 ? _normalMaterial : _dullMaterial);
            // The blink materials are shared looks without this object's own picture, so the
            // texture has to be set again after each swap.
            if (!lookTexture().empty()) r->material().texture = lookTexture();
        }
        ++_countIndex;
    }
}

engine::Routine BonusObjectHandler::flipDirection() {
    for (;;) {
        co_await engine::wait(0.4);
        // No flip while paused, since the object does not move then and would resume in the wrong
        // direction.
        if (enabled()) _dirTomove = -_dirTomove;
    }
}

}  // namespace game
