// Routines resume in their frame phase, after the time they wait, and end with their component.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/time/random.h"

using namespace engine;

namespace {

struct Journal : Component {
    std::vector<std::string> lines;
    int fixedSteps = 0;
    void fixedUpdate() override { ++fixedSteps; }
    void note(const std::string& s) { lines.push_back(s + "@" + std::to_string(time().frameCount())); }

    Routine waitTwice() {
        note("begin");
        co_await wait(0.1);
        note("after 0.1");
        co_await nextFrame();
        note("next frame");
        co_await nextFixedStep();
        note(time().inFixedStep() ? "fixed (inside step)" : "fixed (outside)");
        co_await endOfFrame();
        note("end of frame");
        co_await child();
        note("after child");
    }
    Routine child() {
        co_await wait(0.05);
        note("child done");
    }
};

constexpr double kFrame = 1.0 / 60;

}  // namespace

TEST(RoutineTest, ResumesInItsPhaseAtTheRightFrame) {
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<Journal>();
    rt.frame(kFrame);  // frame 0
    j.startRoutine(j.waitTwice());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"begin@0"}));  // runs to its first suspension at once
    for (int i = 0; i < 20; ++i) rt.frame(kFrame);
    // 0.1 s after frame 0 (time 0) is frame 6 (time 0.1).
    const std::vector<std::string> expected{"begin@0", "after 0.1@6", "next frame@7", "fixed (inside step)@8",
                                            "end of frame@8", "child done@11", "after child@11"};
    EXPECT_EQ(j.lines, expected);
}

TEST(RoutineTest, StopsWithItsComponentAndInvokesCancel) {
    Runtime rt{RuntimeConfig{}};
    auto& o = rt.scene().createObject("J");
    auto& j = o.addComponent<Journal>();
    j.startRoutine(j.waitTwice());
    int called = 0, cancelled = 0;
    j.invoke(0.05, [&] { ++called; });
    auto id = j.invoke(0.05, [&] { ++cancelled; });
    j.cancelInvoke(id);
    for (int i = 0; i < 4; ++i) rt.frame(kFrame);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(cancelled, 0);
    int late = 0;
    j.invoke(1.0, [&] { ++late; });
    rt.scene().destroy(o);
    for (int i = 0; i < 120; ++i) rt.frame(kFrame);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(rt.scene().routines().runningCount(), 0u);
}

TEST(RoutineTest, FixedStepsFollowTheAccumulatorAndTheCap) {
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<Journal>();
    for (int i = 0; i < 60; ++i) rt.frame(kFrame);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(j.fixedSteps, 50);
    rt.frame(5.0);  // a hitch is capped at 0.333 s
    EXPECT_EQ(j.fixedSteps, 50 + 16);
    EXPECT_NEAR(rt.context().time.delta(), 0.333, 1e-9);
}

TEST(RandomTest, RangesAndSeeds) {
    Random a(7), b(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);  // whole-number ranges exclude the upper bound
        const float f = a.range(1.f, 2.f);
        b.range(1.f, 2.f);
        EXPECT_GE(f, 1.f);
        EXPECT_LE(f, 2.f);
        sawLow |= v == 0;
        sawHigh |= v == 2;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.range(5, 5), 5);
    Random edges(1);
    float lo = 2, hi = -1;
    for (int i = 0; i < 100000; ++i) {
        float f = edges.range(0.f, 1.f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
}
