/*
 * Reshapes a time fraction with polynomial or sine curves after clamping it, so the result stays
 * within 0..1.
 */
#include "engine/animation/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::span<const char* const> enumNames(Ease) {
    // Kept in the order of Ease's enumerators, so that an enumerator's value is the index of its
    // name.
    static const char* const names[] = {"Linear", "InQuad",  "OutQuad",  "InOutQuad", "InSine",
                                        "OutSine", "InOutSine", "InCubic", "OutCubic", "InOutCubic"};
    return names;
}

float applyEase(Ease ease, float t) {
    constexpr float kHalfPi = 1.57079632679f;
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        // The end is returned by hand because the rounded kHalfPi need not bring the cosine to
        // exactly 0.
        case Ease::InSine: return t >= 1.f ? 1.f : 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return t >= 1.f ? 1.f : std::sin(t * kHalfPi);
        case Ease::InOutSine: return t >= 1.f ? 1.f : 0.5f * (1.f - std::cos(t * 2.f * kHalfPi));
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
    }
    return t;
}

}  // namespace engine
