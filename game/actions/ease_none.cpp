/*
 * Passes its own linear progress straight to the wrapped action and reports when the duration is
 * over, taking the place of the wrapped action's report.
 */
#include "game/actions/ease_none.h"

#include "game/actions/ease_action.h"

namespace game {

void CEaseNone::actionWithAction(CAction* pAction) {
    mTargetAction = pAction;
    if (pAction) takeOverWrappedAction(*this, *pAction);
    // Follows the take-over, which copies the wrapped action's duration into _duration.
    mfRate = rateFor(_duration);
}

void CEaseNone::runAction() {
    if (!mTargetAction) return;
    mfCompletion = 0.f;
    mfInnerActionCompletion = 0.f;
    meState = ActionState::ActionRun;
    noteRun();
    mTargetAction->runAction();
}

void CEaseNone::update() {
    if (meState != ActionState::ActionRun || !mayAdvance()) return;
    mfCompletion = stepped(mfCompletion, frameDelta(), mfRate);
    mfInnerActionCompletion = mfCompletion;
    if (mTargetAction) mTargetAction->setCompletion(mfInnerActionCompletion);
    // A last call with exactly 1 lets the wrapped action set its stored end value before
    // completion is reported.
    if (reachedEnd(mfCompletion)) {
        mfInnerActionCompletion = 1.f;
        if (mTargetAction) mTargetAction->setCompletion(1.f);
        meState = ActionState::ActionComplete;
        reportCompletion();
    }
}

}  // namespace game
