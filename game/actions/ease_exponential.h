#pragma once
// Exponential easing; the ease-in ends at 0.999 before the final setCompletion(1).
#include "game/actions/ease_action.h"
#include "game/actions/ease_curves.h"

namespace game {

class CEaseExponential : public CEaseAction {
protected:
    float curve(float r, float previous) const override { return easeExponentialCurve(meEasetype, r, previous); }
};

}  // namespace game
