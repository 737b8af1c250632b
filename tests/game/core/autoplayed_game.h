#pragma once
// The whole game scene played headless by the autoplay batsman, as `street-cricket --headless --autoplay
// --level N` runs it, for tests that watch a real match in its street.
#include <cstdint>

#include "engine/app/runtime.h"
#include "tests/support/headless_match.h"

namespace game_test {

class AutoplayedGame {
public:
    static constexpr double kFrame = match_support::kFrame;

    AutoplayedGame(int level, std::uint64_t seed) : match_(seed, level) {}
    AutoplayedGame(const AutoplayedGame&) = delete;
    AutoplayedGame& operator=(const AutoplayedGame&) = delete;

    /// The run (as a pointer would give it: looking at the game from a const test helper still needs its scene).
    engine::Runtime& rt() const { return *match_.rt; }
    /// Runs `n` simulation frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) match_.rt->frame(kFrame);
    }

private:
    match_support::HeadlessMatch match_;
};

}  // namespace game_test
