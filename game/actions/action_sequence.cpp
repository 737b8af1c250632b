/*
 * Chains actions through their completion call-backs: each report moves the index on and starts
 * the next element, so no update is needed here.
 */
#include "game/actions/action_sequence.h"

namespace game {

void CSequence::actionWithActions(const std::vector<CAction*>& actions) {
    marrActionsArray.clear();
    for (CAction* a : actions) {
        marrActionsArray.emplace_back(a);
        if (a) a->internalAnimationCallBack = bindHandler(this, &CSequence::onElementComplete);
    }
    actionCount = static_cast<int>(actions.size());
}

void CSequence::runAction() {
    if (actionCount <= 0) return;
    // Must be reset before the element runs: one that completes inside runAction calls
    // onElementComplete at once, which already raises the index.
    actionIndex = 0;
    if (!marrActionsArray.empty() && marrActionsArray[0]) marrActionsArray[0]->runAction();
}

void CSequence::pauseAction() {
    for (auto& a : marrActionsArray)
        if (a) a->pauseAction();
}

void CSequence::resumeAction() {
    for (auto& a : marrActionsArray)
        if (a) a->resumeAction();
}

void CSequence::onElementComplete(CAction*) {
    // Counts whichever element reported; a missing next element stops the sequence for good.
    actionIndex += 1;
    // With three actions, the reports take the index to 1, 2 and 3, and the third ends the
    // sequence.
    if (actionIndex >= actionCount) {
        reportCompletion();
        return;
    }
    if (actionIndex < static_cast<int>(marrActionsArray.size()) && marrActionsArray[actionIndex])
        marrActionsArray[actionIndex]->runAction();
}

}  // namespace game
