#pragma once
// The one motion rule the small widgets share: towards a target by at most a step, landing exactly on it.
#include <cmath>

namespace game {

inline float stepTowards(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + (to > from ? step : -step);
}

}  // namespace game
