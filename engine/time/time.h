#pragma once
// The frame and fixed-step clock. Game time is scaled by timeScale; a single frame's delta is capped.

namespace engine {

class Time {
public:
    /// Seconds of the current frame, or fixedDelta while inside the fixed step (scaled).
    double delta() const { return inFixedStep_ ? fixedDelta_ : delta_; }
    double unscaledDelta() const { return unscaledDelta_; }
    double fixedDelta() const { return fixedDelta_; }
    void setFixedDelta(double d) { fixedDelta_ = d; }
    /// Game time at the start of this frame (or of this fixed step, inside it).
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
    double maxDelta() const { return maxDelta_; }
    bool inFixedStep() const { return inFixedStep_; }

    /// Starts a frame that lasted `realSeconds` (capped at maxDelta).
    void beginFrame(double realSeconds);
    /// Whether another fixed step is due this frame; advances fixed time when it is.
    bool takeFixedStep();
    void setInFixedStep(bool on) { inFixedStep_ = on; }

private:
    double delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02, time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    double accumulator_ = 0, timeScale_ = 1, maxDelta_ = 0.333;
    long frameCount_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
