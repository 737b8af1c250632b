#pragma once
// The easing curves as plain functions of the time ratio r (time since start / duration, not clamped), in
// single precision. A direction outside EaseIn..EaseInOut returns `previous` unchanged.
#include "game/actions/ease_type.h"

namespace game {

/// 2 pi in single precision.
inline constexpr float kEaseTau = 6.2831855f;
/// Period of the elastic curves.
inline constexpr float kElasticPeriod = 0.3f;

/// Power curve whose exponent is the reciprocal of the duration: in r^(1/D), out r^D.
float easeCubicCurve(EaseType type, float r, float durationSeconds, float previous);
/// Exponential curve: in 2^(10(r-1)) - 0.001, out 1 - 2^(-10r).
float easeExponentialCurve(EaseType type, float r, float previous);
/// Elastic curve with period `period` (overshoots above 1 on the way out).
float easeElasticCurve(EaseType type, float r, float period, float previous);

}  // namespace game
