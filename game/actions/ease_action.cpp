/*
 * Drives a wrapped action along a curve: update measures time, turns it into an eased value
 * through curve and passes that to the wrapped action's setCompletion.
 */
#include "game/actions/ease_action.h"

namespace game {

void takeOverWrappedAction(CAction& wrapper, CAction& wrapped) {
    wrapped.internalAnimationCallBack = [](CAction*) {};  // OnInternalCallBack: the wrapper reports instead
    wrapped._SelfUpdate = false;
    wrapper._duration = wrapped._duration;
}

void CEaseAction::actionWithAction(CAction* pAction, EaseType pEaseType) {
    mTargetAction = pAction;
    if (pAction) takeOverWrappedAction(*this, *pAction);
    meEasetype = pEaseType;
    // Needs the _duration just copied from the wrapped action; wrapped comes last because a
    // wrapper may derive values from mfRate.
    mfRate = rateFor(_duration);
    wrapped();
}

void CEaseAction::runAction() {
    if (!mTargetAction) return;
    mfTime = 0.f;
    mfCompletion = 0.f;
    mfInnerActionCompletion = 0.f;
    meState = ActionState::ActionRun;
    noteRun();
    mTargetAction->runAction();
}

void CEaseAction::update() {
    if (meState != ActionState::ActionRun || !mayAdvance()) return;
    const float dt = frameDelta();
    mfTime += dt;
    mfTimeRatio = _duration > 0.f ? mfTime / _duration : 1.f;
    mfCompletion = stepped(mfCompletion, dt, mfRate);
    mfInnerActionCompletion = curve(mfTimeRatio, mfInnerActionCompletion);
    if (mTargetAction) mTargetAction->setCompletion(mfInnerActionCompletion);
    // The linear progress decides the end, not the eased value, which may pass 1 early or stop
    // short of it; the final call lands exactly on 1.
    if (reachedEnd(mfCompletion)) {
        mfInnerActionCompletion = 1.f;
        if (mTargetAction) mTargetAction->setCompletion(1.f);
        meState = ActionState::ActionComplete;
        reportCompletion();
    }
}

}  // namespace game
