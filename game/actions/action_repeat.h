#pragma once
// Runs one action again and again: pLoops + 1 runs in all, without end when pLoops is negative. An endless
// repeat of an action that completes inside its own runAction (a call-back) runs it once a frame instead of
// recursing for ever.
#include "engine/scene/ref.h"
#include "game/actions/action.h"

namespace game {

class CRepeat : public CAction {
public:
    /// Further runs still to make; negative: without end.
    int _loop = 0;
    engine::Ref<CAction> mTargetAction;

    void actionWithAction(CAction* pAction, int pLoops);
    void runAction() override;
    void pauseAction() override;
    void resumeAction() override;
    void update() override;

private:
    void onTargetComplete(CAction* done);
    void runTarget();
    /// True while the target's runAction is on the stack.
    bool mbInTargetRun = false;
    /// An endless repeat of a call-back waits for the next frame to run it again.
    bool mbRerunPending = false;
};

}  // namespace game
