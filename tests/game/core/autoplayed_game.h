#pragma once
// The whole game scene played headless by the autoplay batsman, as `street-cricket --headless --autoplay
// --level N` runs it, for tests that watch a real match in its street.
#include <cstdint>
#include <memory>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/core/event_manager.h"

namespace game_test {

class AutoplayedGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    AutoplayedGame(int level, std::uint64_t seed) {
        game::EventManager::clearAll();
        engine::RuntimeConfig cfg;
        cfg.seed = seed;
        cfg.options.headless = true;
        cfg.options.autoplay = true;
        cfg.options.level = level;
        cfg.options.scene = "game";
        rt_ = std::make_unique<engine::Runtime>(cfg);
        engine::AppOptions app;
        app.headless = true;
        engine::installPlatformServices(*rt_, app);
        rt_->loadScene("game");
    }
    ~AutoplayedGame() {
        rt_.reset();
        game::EventManager::clearAll();
    }
    AutoplayedGame(const AutoplayedGame&) = delete;
    AutoplayedGame& operator=(const AutoplayedGame&) = delete;

    /// The run (as a pointer would give it: looking at the game from a const test helper still needs its scene).
    engine::Runtime& rt() const { return *rt_; }
    /// Runs `n` simulation frames.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_->frame(kFrame);
    }

private:
    engine::LogCapture log_{false};
    std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace game_test
