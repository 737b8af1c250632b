#pragma once
// Elastic easing with a period of 0.3 (in, out and in-and-out alike).
#include "game/actions/ease_action.h"
#include "game/actions/ease_curves.h"

namespace game {

class CEaseElastic : public CEaseAction {
public:
    float _Period = kElasticPeriod;

protected:
    float curve(float r, float previous) const override { return easeElasticCurve(meEasetype, r, _Period, previous); }
    void wrapped() override { _Period = kElasticPeriod; }
};

}  // namespace game
