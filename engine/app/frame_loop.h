#pragma once
// The display loop around the simulation: each display frame runs as many fixed simulation frames
// (kSimulationFrame of game time each) as real time has made due, then draws once, interpolating poses between
// the last two simulation frames. So a seed and an input give the same game at 15, 60 or 144 frames a second;
// only the pictures differ. When the simulation cannot keep up (more than maxCatchUp frames due), the rest is
// dropped and the game slows down instead of skipping ahead.
#include <functional>

namespace engine {

class Runtime;

class FrameLoop {
public:
    /// Seconds on the steady clock that platform events are stamped with (Input's `at`).
    static double clockNow();

    /// How platform events reach the simulation frames: by their stamps (a display in real time, whose loop
    /// clock is clockNow()), or all in the next frame (a loop on a clock of its own: screenshots, simulated
    /// displays).
    enum class InputTiming { Stamped, AtOnce };

    explicit FrameLoop(Runtime& runtime, InputTiming timing = InputTiming::Stamped, int maxCatchUp = 8)
        : runtime_(runtime), timing_(timing), maxCatchUp_(maxCatchUp) {}

    /// Runs one display frame ending at `now` (seconds on the loop's clock: clockNow() in a window, or any
    /// steadily advancing count when simulated). `afterEach` runs after every simulation frame; returning true
    /// ends the simulation there (a limit was reached) and the frame is drawn as it stands. Returns whether it
    /// was stopped so.
    bool displayFrame(double now, const std::function<bool()>& afterEach = {});

    /// Simulation frames the last display frame ran.
    int lastSteps() const { return lastSteps_; }
    /// How far (0..1) real time has gone into the next simulation frame: the render's interpolation.
    double interpolation() const;

private:
    Runtime& runtime_;
    InputTiming timing_;
    int maxCatchUp_;
    bool started_ = false;
    double last_ = 0, accumulator_ = 0;
    int lastSteps_ = 0;
};

}  // namespace engine
