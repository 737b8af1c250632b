#include "engine/time/time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(double realSeconds) {
    unscaledDelta_ = std::clamp(realSeconds, 0.0, maxDelta_);
    delta_ = unscaledDelta_ * timeScale_;
    if (frameCount_ >= 0) {
        time_ += delta_;
        unscaledTime_ += unscaledDelta_;
    }
    ++frameCount_;
    accumulator_ += delta_;
}

bool Time::takeFixedStep() {
    // A small epsilon keeps 1/60 s frames from drifting a step late through rounding.
    if (timeScale_ <= 0 || accumulator_ + 1e-9 < fixedDelta_) return false;
    accumulator_ -= fixedDelta_;
    fixedTime_ += fixedDelta_;
    return true;
}

}  // namespace engine
