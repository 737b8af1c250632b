/*
 * Moves an object to and fro along its own up direction at a set speed. Each fixed step moves it
 * and then tests a timer; when that has run out, the direction flips and the timer, first started
 * in onEnable(), starts again.
 */
#include "game/play/tutorial_movement.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(TutorialMovement);

std::span<const char* const> enumNames(ArrowAnimationState) {
    static constexpr const char* k[] = {"MoveForward", "MoveBackWard"};
    return k;
}

void TutorialMovement::fields(engine::Fields& f) {
    f("_ArrowAnimationState", _ArrowAnimationState);
    f("mfDelayTime", mfDelayTime);
}

// Later enablings return at once, so the direction and the running timer carry over.
void TutorialMovement::onEnable() {
    if (begun_) return;
    begun_ = true;
    mtTransform = &object();
    DelayTimerCount.StartTimer(static_cast<float>(time().time()), mfDelayTime);
}

void TutorialMovement::ChangeState(int index) {
    DelayTimerCount.StartTimer(static_cast<float>(time().time()), mfDelayTime);
    _ArrowAnimationState = index == 1 ? ArrowAnimationState::MoveBackWard : ArrowAnimationState::MoveForward;
}

void TutorialMovement::fixedUpdate() {
    engine::Transform& t = transform();
    const float step = static_cast<float>(_TutorialValues._SpeedToMove) * static_cast<float>(time().delta());
    const float sign = _ArrowAnimationState == ArrowAnimationState::MoveForward ? 1.f : -1.f;
    // Moving before the timer test means that the step in which the timer ends still goes the old
    // way.
    t.setPosition(t.position() + t.up() * (sign * step));
    if (DelayTimerCount.IsTimerFinished(static_cast<float>(time().time())))
        ChangeState(_ArrowAnimationState == ArrowAnimationState::MoveForward ? 1 : 0);
}

}  // namespace game
