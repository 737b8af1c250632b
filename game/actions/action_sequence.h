#pragma once
// Runs its actions one after the other and reports once the last has completed.
#include <vector>

#include "engine/scene/ref.h"
#include "game/actions/action.h"

namespace game {

class CSequence : public CAction {
public:
    std::vector<engine::Ref<CAction>> marrActionsArray;
    /// The element now running.
    int actionIndex = 0;
    int actionCount = 0;

    /// Stores the actions and takes over each one's completion call-back.
    void actionWithActions(const std::vector<CAction*>& actions);
    /// From element 0; an empty sequence does nothing (and never completes).
    void runAction() override;
    /// Passed on to every element, not only the running one.
    void pauseAction() override;
    void resumeAction() override;

private:
    void onElementComplete(CAction* done);
};

}  // namespace game
