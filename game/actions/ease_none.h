#pragma once
// The linear wrapper: drives the wrapped action with its own linear progress, timing it for a container.
#include "engine/scene/ref.h"
#include "game/actions/action.h"

namespace game {

class CEaseNone : public CAction {
public:
    engine::Ref<CAction> mTargetAction;
    ActionState meState = ActionState::ActionNotRunning;
    float mfCompletion = 0.f;
    float mfInnerActionCompletion = 0.f;
    float mfRate = 1.f;

    void actionWithAction(CAction* pAction);
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float) override {}
    void update() override;
};

}  // namespace game
