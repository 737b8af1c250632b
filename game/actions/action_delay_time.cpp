/*
 * A pure timer: runAction resets progress, and update adds each frame's share of the duration
 * until the end is reached, then reports once.
 */
#include "game/actions/action_delay_time.h"

namespace game {

void CDelayTime::actionWithDuration(float duration) { _duration = duration; }

void CDelayTime::runAction() {
    mfCompletion = 0.f;
    meState = ActionState::ActionRun;
    mfRate = rateFor(_duration);
    noteRun();
}

void CDelayTime::update() {
    if (meState != ActionState::ActionRun || !mayAdvance()) return;
    mfCompletion = stepped(mfCompletion, frameDelta(), mfRate);
    if (reachedEnd(mfCompletion)) {
        // Leaving ActionRun first stops further updates and lets a handler restart the delay.
        meState = ActionState::ActionComplete;
        reportCompletion();
    }
}

}  // namespace game
