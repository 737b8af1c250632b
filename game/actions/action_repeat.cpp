/*
 * Re-runs the target from the target's own completion call-back: runTarget starts it,
 * onTargetComplete counts the run and either starts it again, leaves that to the next update, or
 * reports.
 */
#include "game/actions/action_repeat.h"

#include "engine/app/log.h"

namespace game {

void CRepeat::actionWithAction(CAction* pAction, int pLoops) {
    mTargetAction = pAction;
    if (pAction) pAction->internalAnimationCallBack = bindHandler(this, &CRepeat::onTargetComplete);
    _loop = pLoops;
}

void CRepeat::runAction() { runTarget(); }

void CRepeat::runTarget() {
    if (!mTargetAction) return;
    // Only the outermost call clears the flag; a target completing inside runAction re-enters here
    // and must still find it set.
    bool outer = !mbInTargetRun;
    mbInTargetRun = true;
    mTargetAction->runAction();
    if (outer) mbInTargetRun = false;
}

void CRepeat::update() {
    if (!mbRerunPending || !mayAdvance()) return;
    mbRerunPending = false;
    runTarget();
}

void CRepeat::pauseAction() {
    if (mTargetAction) mTargetAction->pauseAction();
}

void CRepeat::resumeAction() {
    if (mTargetAction) mTargetAction->resumeAction();
}

void CRepeat::onTargetComplete(CAction*) {
    engine::logLine("Repeat callback");
    // With pLoops 2 the first two completions take _loop to 1 and 0 and run again; the third
    // reports.
    if (_loop != 0) {
        if (_loop > 0) _loop -= 1;
        if (_loop < 0 && mbInTargetRun) {
            mbRerunPending = true;
            noteRun();
        } else
            runTarget();
        return;
    }
    reportCompletion();
}

}  // namespace game
