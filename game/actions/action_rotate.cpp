/*
 * Turns a target along a straight line between two sets of Euler angles. The run start stores
 * direction, length and rate through beginFrom; each update then advances the progress and hands
 * it to apply, the one place that writes to the target. CRotateTo reads its start from the target
 * when run, while CRotateFromTo uses the start it was given. Progress moves only after start has
 * set _SelfUpdate, or when a wrapper calls setCompletion.
 */
#include "game/actions/action_rotate.h"

#include "engine/app/log.h"

namespace game {

void CRotateTo::actionWith(engine::SceneObject* pTarget, engine::Vec3 pEndRot, float pDuration) {
    pTargetObject = pTarget;
    _EndRot = pEndRot;
    _duration = pDuration;
}

void CRotateTo::beginFrom(engine::Vec3 startRot) {
    _StartRot = startRot;
    mvRot3d = startRot;
    meState = ActionState::ActionRun;
    mfRate = rateFor(_duration);
    engine::Vec3 direction = _EndRot - _StartRot;
    mfDistanceMagnitude = glm::length(direction);
    // Equal start and end give length 0; the zero direction avoids a division by zero, and the
    // action still runs its full duration.
    mvNormalized = mfDistanceMagnitude > 0.f ? direction / mfDistanceMagnitude : engine::Vec3{0.f};
    mfMagnitudeDisplacement = 0.f;
    noteRun();
}

void CRotateTo::runAction() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return;
    }
    beginFrom(pTargetObject->transform().eulerAngles());
}

void CRotateTo::apply(float completion) {
    // From 1 on the stored end is used, so rounding cannot leave the target slightly off. Turning
    // one axis from 0 to 90, a completion of 0.5 gives 45.
    mvRot3d = completion >= 1.f ? _EndRot : _StartRot + mvNormalized * (mfDistanceMagnitude * completion);
    if (pTargetObject) pTargetObject->transform().setEulerAngles(mvRot3d);
}

void CRotateTo::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    apply(completion);
}

void CRotateTo::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    mfMagnitudeDisplacement = stepped(mfMagnitudeDisplacement, frameDelta(), mfRate);
    if (!pTargetObject) return;  // stops for good, as a move does
    if (reachedEnd(mfMagnitudeDisplacement)) {
        apply(1.f);
        meState = ActionState::ActionComplete;
        reportCompletion();
        return;
    }
    apply(mfMagnitudeDisplacement);
}

void CRotateFromTo::actionWith(engine::SceneObject* pTarget, engine::Vec3 pStartRot, engine::Vec3 pEndRot,
                               float pDuration) {
    pTargetObject = pTarget;
    mvGivenStart = pStartRot;
    _EndRot = pEndRot;
    _duration = pDuration;
}

void CRotateFromTo::runAction() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return;
    }
    beginFrom(mvGivenStart);
}

void CRotateFromTo::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    // Checked before stepping, so a container waiting for this action still gets its report when
    // the target has gone.
    if (!pTargetObject) {
        meState = ActionState::ActionComplete;
        reportCompletion();
        return;
    }
    mfMagnitudeDisplacement = stepped(mfMagnitudeDisplacement, frameDelta(), mfRate);
    bool done = reachedEnd(mfMagnitudeDisplacement);
    apply(done ? 1.f : mfMagnitudeDisplacement);
    if (done) {
        meState = ActionState::ActionComplete;
        reportCompletion();
    }
}

}  // namespace game
