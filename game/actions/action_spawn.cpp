/*
 * Starts a group of actions in one go and counts their completion call-backs down to a single
 * report.
 */
#include "game/actions/action_spawn.h"

namespace game {

void CSpawnAction::actionWithActions(const std::vector<CAction*>& actions) {
    marrActionsArray.clear();
    for (CAction* a : actions) {
        marrActionsArray.emplace_back(a);
        if (a) a->internalAnimationCallBack = bindHandler(this, &CSpawnAction::onElementComplete);
    }
    // Null entries are counted as well, though they get no call-back and can never lower the
    // count.
    actionCount = static_cast<int>(actions.size());
}

void CSpawnAction::runAction() {
    // Index loop: an element's call-back may run inside runAction and touch the array's owner.
    for (std::size_t i = 0; i < marrActionsArray.size(); ++i)
        if (CAction* a = marrActionsArray[i].get()) a->runAction();
}

void CSpawnAction::pauseAction() {
    for (auto& a : marrActionsArray)
        if (a) a->pauseAction();
}

void CSpawnAction::resumeAction() {
    for (auto& a : marrActionsArray)
        if (a) a->resumeAction();
}

void CSpawnAction::onElementComplete(CAction*) {
    // With three actions the count goes 2, 1, 0, and the last to finish triggers the report,
    // whatever the order.
    actionCount -= 1;
    if (actionCount <= 0) reportCompletion();
}

}  // namespace game
