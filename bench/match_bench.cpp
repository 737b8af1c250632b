// The cost of the match itself: one headless frame of a running level 1 on the South Africa street (batsman,
// bowler, a ball in flight and every street object live), an empty scene's frame on the same services for the
// ratio, and one whole autoplayed round of level 1.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/play/bowler_controller.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// The game scene headless, as `street-cricket --headless --autoplay --level 1` runs it (in-memory store).
struct Match {
    LogCapture log{false};  // the match's log lines stay off the benchmark's output
    std::unique_ptr<Runtime> rt;

    explicit Match(std::uint64_t seed) {
        game::EventManager::clearAll();
        RuntimeConfig cfg;
        cfg.seed = seed;
        cfg.options.headless = true;
        cfg.options.autoplay = true;
        cfg.options.level = 1;
        cfg.options.scene = "game";
        rt = std::make_unique<Runtime>(cfg);
        AppOptions app;
        app.headless = true;
        installPlatformServices(*rt, app);
        rt->loadScene("game");
    }
    ~Match() {
        rt.reset();
        game::EventManager::clearAll();
    }

    game::GameManager* gm() const { return game::GameManager::instance.get(); }
    bool running() const {
        const game::GameManager* m = gm();
        return m && m->_eGameStatesType == game::eGameStates::GameRunning && rt->report().rounds().empty();
    }
    bool ballInFlight() const {
        const game::GameManager* m = gm();
        const game::BowlerController* b = m ? m->_sBowlerController.get() : nullptr;
        return running() && b && b->_gBall;
    }
    /// Steps until the round runs with a bowled ball on its way; false when that never happens.
    bool toBallInFlight(int limit = 1200) {
        for (int i = 0; i < limit && !ballInFlight(); ++i) rt->frame(kFrame);
        return ballInFlight();
    }
};

}  // namespace

// Frames of the running round. When the round is over, a fresh match is set up (untimed) at its next ball.
static void BM_MatchFrame(benchmark::State& state) {
    auto match = std::make_unique<Match>(7);
    if (!match->toBallInFlight()) {
        state.SkipWithError("level 1 never got a ball in flight");
        return;
    }
    long restarts = 0, withBall = 0;
    for (auto _ : state) {
        match->rt->frame(kFrame);
        if (match->ballInFlight()) ++withBall;
        if (!match->running()) {
            state.PauseTiming();
            match.reset();
            match = std::make_unique<Match>(7 + ++restarts);
            match->toBallInFlight();
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = static_cast<double>(restarts);
    // Share of the timed frames with a bowled ball on its way (the rest: run-ups, struck balls, walk-backs).
    state.counters["ball_share"] = static_cast<double>(withBall) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(match->rt->scene().objectCount());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// An empty scene on the same headless services, for the ratio.
static void BM_EmptySceneFrame(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    AppOptions app;
    app.headless = true;
    installPlatformServices(rt, app);
    rt.frame(kFrame);
    for (auto _ : state) rt.frame(kFrame);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// One whole autoplayed round of level 1, from the loaded scene until the report has the round.
static void BM_AutoplayedRound(benchmark::State& state) {
    long frames = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<Match>(7);
        state.ResumeTiming();
        for (int i = 0; i < 20000 && match->rt->report().rounds().empty(); ++i) {
            match->rt->frame(kFrame);
            ++frames;
        }
        state.PauseTiming();
        if (match->rt->report().rounds().empty()) {
            state.SkipWithError("level 1 did not finish a round in 20,000 frames");
            break;
        }
        ++rounds;
        match.reset();
        state.ResumeTiming();
    }
    if (rounds > 0) state.counters["frames_per_round"] = static_cast<double>(frames) / static_cast<double>(rounds);
}
BENCHMARK(BM_AutoplayedRound)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
