/*
 * Maps a state's unbounded running time, possibly negative, onto the clip.
 */
#include "engine/animation/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationState::setTime(float t) {
    time_ = t;
    // Otherwise the next advance would also fire events lying exactly at t.
    fresh_ = false;
}

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.f ? static_cast<float>(time_ / len) : 0.f;
}

float AnimationState::localTime() const {
    const double len = length();
    if (len <= 0.0) return 0.f;
    switch (wrap_) {
        case WrapMode::Loop: {
            double m = std::fmod(time_, len);
            // fmod keeps the sign of time_: -0.5 with length 2 becomes 1.5.
            if (m < 0) m += len;
            return static_cast<float>(m);
        }
        case WrapMode::PingPong: {
            double m = std::fmod(time_, 2 * len);
            if (m < 0) m += 2 * len;
            // With length 2, time 3 is on the way back: 4 - 3 = 1.
            return static_cast<float>(m <= len ? m : 2 * len - m);
        }
        default: return static_cast<float>(std::clamp(time_, 0.0, len));
    }
}

}  // namespace engine
