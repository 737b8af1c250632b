// The cost of the match itself: one headless frame of a running level 1 on the South Africa street (batsman,
// bowler, a ball in flight and every street object live), an empty scene's frame on the same services for the
// ratio, and one whole autoplayed round of level 1.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_floor.h"
#include "engine/app/app.h"
#include "engine/app/runtime.h"
#include "engine/physics/physics_world.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/counted_frame.h"
#include "tests/support/headless_match.h"

using namespace engine;
using match_support::kFrame;
using Match = match_support::HeadlessMatch;

// The floor: an empty scene on the same headless services (measured first, for the ratios).
static void BM_EmptySceneFrame(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    AppOptions app;
    app.headless = true;
    installPlatformServices(rt, app);
    rt.frame(kFrame);
    bench::LoopClock clock;
    for (auto _ : state) rt.frame(kFrame);
    bench::recordFloor(state, "empty scene frame", clock.seconds());
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

// Frames of the running round. When the round is over, a fresh match is set up (untimed) at its next ball.
static void BM_MatchFrame(benchmark::State& state) {
    auto match = std::make_unique<Match>(7);
    if (!match->toBallInFlight()) {
        state.SkipWithError("level 1 never got a ball in flight");
        return;
    }
    long restarts = 0, withBall = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        match->rt->frame(kFrame);
        if (match->ballInFlight()) ++withBall;
        if (!match->running()) {
            state.PauseTiming();
            clock.pause();
            match.reset();
            match = std::make_unique<Match>(7 + ++restarts);
            match->toBallInFlight();
            clock.resume();
            state.ResumeTiming();
        }
    }
    bench::reportAgainstFloor(state, "empty scene frame", clock.seconds(), "x_empty_scene");
    state.counters["restarts"] = static_cast<double>(restarts);
    // Share of the timed frames with a bowled ball on its way (the rest: run-ups, struck balls, walk-backs).
    state.counters["ball_share"] = static_cast<double>(withBall) / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(match->rt->scene().objectCount());
    const auto& physics = match->rt->scene().system<PhysicsWorld>();
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations of frames of play, in one session of the autoplayed game (level 1, then the levels it goes
// on to), once its first round is over. A steady frame is one of a round being played in which no scene object
// comes or goes (run-ups, the ball's flight, walk-backs); frames that copy a ball or a score text in, or
// destroy one, allocate by nature. STREET_TRACE_ALLOCATIONS=print shows where a steady frame allocates.
// Its time includes telling steady frames from the others; BM_MatchFrame is the frame's cost.
static void BM_MatchFrameAllocations(benchmark::State& state) {
    auto match = std::make_unique<Match>(7);
    if (!match->warmUp()) {
        state.SkipWithError("level 1 never finished a round");
        return;
    }
    long frames = 0, steadyFrames = 0, cleanFrames = 0, all = 0, steady = 0, worstSteady = 0;
    const bool trace = alloc_count::traceRequested();
    match_support::SteadyFrameWatch watch;
    for (auto _ : state) {
        const match_support::CountedFrame f = match_support::countedFrame(*match, watch, trace);
        const long made = f.allocations;
        ++frames;
        all += made;
        if (f.steady) {
            ++steadyFrames;
            if (made == 0) ++cleanFrames;
            steady += made;
            worstSteady = std::max(worstSteady, made);
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(all) / static_cast<double>(std::max(1L, frames));
    state.counters["steady_allocs_per_frame"] = static_cast<double>(steady) / static_cast<double>(std::max(1L, steadyFrames));
    state.counters["steady_worst"] = static_cast<double>(worstSteady);
    // Share of the steady frames that allocate nothing at all.
    state.counters["steady_clean_share"] = static_cast<double>(cleanFrames) / static_cast<double>(std::max(1L, steadyFrames));
    state.counters["steady_share"] = static_cast<double>(steadyFrames) / static_cast<double>(std::max(1L, frames));
    state.counters["rounds"] = static_cast<double>(match->rt->report().rounds().size());
}
BENCHMARK(BM_MatchFrameAllocations)->Unit(benchmark::kMicrosecond);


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
