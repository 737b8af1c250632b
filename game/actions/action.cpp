/*
 * Shared helpers for timed actions: frame bookkeeping, progress arithmetic and the completion
 * report. An action calls noteRun when it starts, tests mayAdvance before each step, and feeds the
 * result of rateFor into stepped.
 */
#include "game/actions/action.h"

#include <cmath>
#include <limits>

#include "engine/time/time.h"

namespace game {

void CAction::reportCompletion() {
    if (!internalAnimationCallBack) return;
    // The call-back may rebind or replace this action's call-back; call a copy.
    internalCallBack cb = internalAnimationCallBack;
    cb(this);
}

void CAction::noteRun() { runFrame_ = time().frameCount(); }

bool CAction::mayAdvance() const { return time().frameCount() != runFrame_; }

float CAction::rateFor(float duration) {
    return duration > 0.f ? 1.f / duration : std::numeric_limits<float>::infinity();
}

float CAction::stepped(float progress, float delta, float rate) {
    // Handled apart because infinity times a zero delta is NaN, which would never count as
    // finished.
    if (std::isinf(rate)) return progress < 1.f ? 1.f : progress;
    return progress + delta * rate;
}

float CAction::frameDelta() const { return static_cast<float>(time().delta()); }

}  // namespace game
