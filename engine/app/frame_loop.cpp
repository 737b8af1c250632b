#include "engine/app/frame_loop.h"

#include <algorithm>
#include <chrono>

#include "engine/app/runtime.h"

namespace engine {

double FrameLoop::clockNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double FrameLoop::interpolation() const { return std::clamp(accumulator_ / kSimulationFrame, 0.0, 1.0); }

bool FrameLoop::displayFrame(double now, const std::function<bool()>& afterEach) {
    if (!started_) {
        // The first display frame runs one simulation frame, so nothing is drawn before the scene has started.
        started_ = true;
        last_ = now;
        accumulator_ = kSimulationFrame;
    } else {
        const double elapsed = std::max(0.0, now - last_);
        runtime_.context().time.setDisplayDelta(elapsed);
        accumulator_ += elapsed;
        last_ = now;
    }
    runtime_.pollEvents();
    lastSteps_ = 0;
    bool stopped = false;
    // A little slack keeps a display running exactly at the simulation's rate from missing a frame by rounding.
    constexpr double kSlack = 1e-6;
    while (accumulator_ + kSlack >= kSimulationFrame) {
        if (lastSteps_ == maxCatchUp_) {
            accumulator_ = 0;  // too far behind: let the time go rather than spiral
            break;
        }
        accumulator_ = std::max(0.0, accumulator_ - kSimulationFrame);
        // This simulation frame stands for the real moment now - accumulator: input stamped up to then is its own.
        runtime_.simulate(kSimulationFrame, timing_ == InputTiming::Stamped ? now - accumulator_ : Input::kDueNow);
        ++lastSteps_;
        if (afterEach && afterEach()) {
            stopped = true;
            break;
        }
    }
    runtime_.render(static_cast<float>(interpolation()));
    return stopped;
}

}  // namespace engine
