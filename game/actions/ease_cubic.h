#pragma once
// Power easing whose exponent is the reciprocal of the duration in seconds: a 0.5 s action eases in with a
// square and out with a square root, a 1 s action is linear.
#include "game/actions/ease_action.h"
#include "game/actions/ease_curves.h"

namespace game {

class CEaseCubic : public CEaseAction {
public:
    /// 1 / mfRate: the duration.
    float mfReverseRate = 1.f;

protected:
    float curve(float r, float previous) const override { return easeCubicCurve(meEasetype, r, _duration, previous); }
    void wrapped() override { mfReverseRate = 1.f / mfRate; }
};

}  // namespace game
