#pragma once
// Figures beside their floors: a benchmark that is a floor (raw Bullet step, empty cleared frame, empty scene
// frame) records its time per iteration; the ones measured against it report the ratio as a counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace bench {

/// Wall time of the timed parts of a benchmark loop (stopped while the benchmark pauses its timing).
class LoopClock {
public:
    LoopClock() : since_(std::chrono::steady_clock::now()) {}
    void pause() { total_ += std::chrono::steady_clock::now() - since_; }
    void resume() { since_ = std::chrono::steady_clock::now(); }
    /// Seconds timed so far (call once the loop is over).
    double seconds() {
        pause();
        resume();
        return std::chrono::duration<double>(total_).count();
    }

private:
    std::chrono::steady_clock::time_point since_;
    std::chrono::steady_clock::duration total_{0};
};

inline std::map<std::string, double>& floorSeconds() {
    static std::map<std::string, double> floors;
    return floors;
}

inline double perIteration(const benchmark::State& state, double seconds) {
    return state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
}

/// This benchmark is the floor `name`: its time per iteration is what others are compared with.
inline void recordFloor(const benchmark::State& state, const std::string& name, double seconds) {
    floorSeconds()[name] = perIteration(state, seconds);
}

/// Reports `counter` = this benchmark's time per iteration over the floor's (when the floor ran first).
inline void reportAgainstFloor(benchmark::State& state, const std::string& name, double seconds,
                               const std::string& counter) {
    const auto it = floorSeconds().find(name);
    if (it != floorSeconds().end() && it->second > 0) state.counters[counter] = perIteration(state, seconds) / it->second;
}

}  // namespace bench
