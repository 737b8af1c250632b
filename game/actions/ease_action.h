#pragma once
// Easing wrappers: each drives one configured timed action along a curve by calling its setCompletion every
// frame, runs for that action's duration and reports its own completion (the wrapped action's own report is
// ignored). The wrapped action still advances itself linearly too once its start hook has run; the wrapper
// updates after it (it is added to the holder later), so a frame shows the eased value.
#include "engine/scene/ref.h"
#include "game/actions/action.h"
#include "game/actions/ease_type.h"

namespace game {

/// Base of the curved wrappers (cubic, exponential, elastic).
class CEaseAction : public CAction {
public:
    EaseType meEasetype = EaseType::EaseIn;
    engine::Ref<CAction> mTargetAction;
    ActionState meState = ActionState::ActionNotRunning;
    /// Linear progress, 0 to 1.
    float mfCompletion = 0.f;
    /// The eased value last given to the wrapped action.
    float mfInnerActionCompletion = 0.f;
    float mfRate = 1.f;
    /// Seconds since the start, and that over the duration (not clamped).
    float mfTime = 0.f;
    float mfTimeRatio = 0.f;

    /// The wrapped action must be configured (its duration set) first.
    void actionWithAction(CAction* pAction, EaseType pEaseType);
    /// Ignored without a wrapped action; otherwise starts the wrapped action too.
    void runAction() override;
    /// Stops the curve only; the wrapped action is not paused with it.
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float) override {}
    void update() override;

protected:
    /// The eased value at time ratio r, or `previous` for an unknown direction.
    virtual float curve(float r, float previous) const = 0;
    /// Wrapper-specific set-up after the common wrapping.
    virtual void wrapped() {}
};

/// Takes over a wrapped action's completion call-back (ignored) and its self-update flag; shared by CEaseNone.
void takeOverWrappedAction(CAction& wrapper, CAction& wrapped);

}  // namespace game
