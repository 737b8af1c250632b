#pragma once
// The simulation clock: simulation frames (1/60 s of game time when run by the frame loop) and the fixed
// physics steps inside them. Game time is scaled by timeScale; a single frame's delta is capped. The display's
// own frame time is kept apart, for diagnostics only: nothing the game decides may depend on it.

namespace engine {

/// The length of one simulation frame in game seconds: the game advances in these whatever the display does.
inline constexpr double kSimulationFrame = 1.0 / 60.0;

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
    /// Real seconds of the last display frame (diagnostics: frame-rate counters); 0 before the first one.
    double displayDelta() const { return displayDelta_; }
    void setDisplayDelta(double seconds) { displayDelta_ = seconds; }

    /// Starts a simulation frame that lasted `realSeconds` (capped at maxDelta).
    void beginFrame(double realSeconds);
    /// Whether another fixed step is due this frame; advances fixed time when it is.
    bool takeFixedStep();
    void setInFixedStep(bool on) { inFixedStep_ = on; }

private:
    double delta_ = 0, unscaledDelta_ = 0, fixedDelta_ = 0.02, time_ = 0, fixedTime_ = 0, unscaledTime_ = 0;
    double accumulator_ = 0, timeScale_ = 1, maxDelta_ = 0.333, displayDelta_ = 0;
    long frameCount_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
