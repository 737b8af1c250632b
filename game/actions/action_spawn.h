#pragma once
// Runs its actions together and reports once each has completed. The count of actions still to complete is
// set only when configured, so after one full run every further element completion reports again.
#include <vector>

#include "engine/scene/ref.h"
#include "game/actions/action.h"

namespace game {

class CSpawnAction : public CAction {
public:
    std::vector<engine::Ref<CAction>> marrActionsArray;
    /// Actions still to complete.
    int actionCount = 0;

    void actionWithActions(const std::vector<CAction*>& actions);
    /// Runs every element in array order (an element that no longer exists is skipped; the spawn then never
    /// completes). The count is not reset.
    void runAction() override;
    void pauseAction() override;
    void resumeAction() override;

private:
    void onElementComplete(CAction* done);
};

}  // namespace game
