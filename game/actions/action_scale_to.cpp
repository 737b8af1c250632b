/*
 * Scales a target along a straight line from the x and y scale found at runAction to the end
 * scale. Each update steps the linear progress and passes it to setCompletion, which a wrapper may
 * also call with an eased value.
 */
#include "game/actions/action_scale_to.h"

#include "engine/app/log.h"

namespace game {

void CScaleTo::actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndScale, float pDuration) {
    pTargetObject = pTarget;
    _EndScale = pEndScale;
    _duration = pDuration;
}

void CScaleTo::runAction() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return;
    }
    engine::Vec3 s = pTargetObject->transform().localScale();
    _StartScale = {s.x, s.y};
    mfScaleZ = s.z;
    meState = ActionState::ActionRun;
    mfRate = rateFor(_duration);
    engine::Vec2 direction = _EndScale - _StartScale;
    mfDistanceMagnitude = glm::length(direction);
    if (mfDistanceMagnitude > 0.f) {
        mvNormalized = direction / mfDistanceMagnitude;
        mfMagnitudeDisplacement = 0.f;
    }
    noteRun();
}

void CScaleTo::setCompletion(float completion) {
    if (!pTargetObject) return;
    // Scaling x from 1 to 3 gives a distance of 2, so a completion of 0.25 yields 1.5.
    engine::Vec2 xy = completion >= 1.f ? _EndScale : _StartScale + mvNormalized * (mfDistanceMagnitude * completion);
    pTargetObject->transform().setLocalScale({xy.x, xy.y, mfScaleZ});
}

void CScaleTo::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    mfMagnitudeDisplacement = stepped(mfMagnitudeDisplacement, frameDelta(), mfRate);
    // With the target gone setCompletion does nothing, yet progress runs on and completion is
    // still reported.
    if (reachedEnd(mfMagnitudeDisplacement)) {
        mfMagnitudeDisplacement = 1.f;
        setCompletion(1.f);
        meState = ActionState::ActionComplete;
        reportCompletion();
    } else if (mfMagnitudeDisplacement >= 0.f) {
        setCompletion(mfMagnitudeDisplacement);
    }
}

}  // namespace game
