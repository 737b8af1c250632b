// The display loop around the fixed simulation frame: whatever the display's pace, the game advances in the same
// simulation frames of 1/60 s; a long stall runs a bounded catch-up; a platform event lands in the simulation
// frame it happened in, not at the start of the display frame that collected it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/frame_loop.h"
#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

/// Records each update's delta and what touch 0 looked like in it.
struct FrameJournal : Component {
    std::vector<double> deltas;
    std::vector<long> beganIn;  // simulation frames in which touch 0 began
    void update() override {
        deltas.push_back(time().delta());
        const Input& in = *context().input;
        if (const Touch* t = in.findTouch(0); t && t->phase == TouchPhase::Began) beganIn.push_back(time().frameCount());
    }
};

struct Rates : ::testing::TestWithParam<int> {};

TEST_P(Rates, EveryDisplayRateRunsTheSameSimulationFrames) {
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<FrameJournal>();
    FrameLoop loop(rt);
    const int fps = GetParam();
    // Two seconds of display frames, counted in whole display frames so the clock adds up exactly.
    for (int i = 0; i <= 2 * fps; ++i) {
        loop.displayFrame(double(i) / fps);
        EXPECT_GE(loop.interpolation(), 0.0);
        EXPECT_LE(loop.interpolation(), 1.0);
    }
    // The first display frame runs one frame at once; then 120 frames for two seconds.
    EXPECT_EQ(j.deltas.size(), 121u);
    for (double d : j.deltas) ASSERT_DOUBLE_EQ(d, kSimulationFrame);
    EXPECT_NEAR(rt.context().time.time(), 2.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, Rates, ::testing::Values(15, 20, 30, 60, 144));

TEST(FrameLoop, AStallCatchesUpAFewFramesThenSlowsTheGame) {
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<FrameJournal>();
    FrameLoop loop(rt, FrameLoop::InputTiming::Stamped, 8);
    loop.displayFrame(0.0);
    loop.displayFrame(5.0);  // a five-second stall (a debugger, a suspended laptop)
    EXPECT_EQ(loop.lastSteps(), 8);
    EXPECT_EQ(j.deltas.size(), 9u);
    loop.displayFrame(5.0 + kSimulationFrame);  // and then the game goes on at its pace
    EXPECT_EQ(loop.lastSteps(), 1);
}

TEST(FrameLoop, AStampedTouchLandsInTheSimulationFrameItHappenedIn) {
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<FrameJournal>();
    FrameLoop loop(rt);
    loop.displayFrame(0.0);  // frame 0
    const long first = rt.context().time.frameCount() + 1;
    // A 15 fps display frame covers four simulation frames; the press happened 2.5 frames into it, so the third
    // of them (the one standing for the moment 3/60 s in) is the first to see it.
    rt.input().pressTouch(0, {10, 10}, 2.5 * kSimulationFrame);
    rt.input().releaseTouch(0, {40, 10}, 3.5 * kSimulationFrame);
    loop.displayFrame(4 * kSimulationFrame);
    ASSERT_EQ(loop.lastSteps(), 4);
    ASSERT_EQ(j.beganIn.size(), 1u);
    EXPECT_EQ(j.beganIn[0], first + 2);
    EXPECT_EQ(rt.input().touchCount(), 1);
    EXPECT_EQ(rt.input().touch(0).phase, TouchPhase::Ended);  // released in the fourth
    // An unstamped event (a script, the autoplay) is due at once.
    rt.input().pressTouch(0, {5, 5});
    loop.displayFrame(5 * kSimulationFrame);
    ASSERT_EQ(j.beganIn.size(), 2u);
    EXPECT_EQ(j.beganIn[1], first + 4);
}

TEST(FrameLoop, OnAClockOfItsOwnTheLoopTakesPlatformEventsAtOnce) {
    // A screenshot run steps its own clock from 0, while the window stamps events on the steady clock: those
    // events (and the unstamped ones behind them) must still arrive.
    Runtime rt{RuntimeConfig{}};
    auto& j = rt.scene().createObject("J").addComponent<FrameJournal>();
    FrameLoop loop(rt, FrameLoop::InputTiming::AtOnce);
    loop.displayFrame(0.0);
    rt.input().movePointer({3, 3}, FrameLoop::clockNow());
    rt.input().pressTouch(0, {10, 10});
    loop.displayFrame(kSimulationFrame);
    EXPECT_EQ(j.beganIn.size(), 1u);
    EXPECT_EQ(rt.input().mousePosition(), Vec2(10, 10));
}

TEST(FrameLoop, DrawnPosesBlendBetweenTheLastTwoSimulationFrames) {
    Runtime rt{RuntimeConfig{}};
    auto& o = rt.scene().createObject("Ball");
    const Transform& t = o.transform();
    t.rememberDrawPose(3);
    o.transform().setPosition({1, 0, 0});
    o.transform().setLocalScale({2, 2, 2});
    const Mat4 half = t.drawMatrix(0.5f, 3);
    EXPECT_NEAR(half[3].x, 0.5f, 1e-6f);
    EXPECT_NEAR(glm::length(Vec3(half[0])), 1.5f, 1e-6f);
    EXPECT_EQ(t.drawMatrix(0.5f, 4), t.localToWorld());  // nothing remembered for frame 4: drawn where it is
    EXPECT_EQ(t.drawMatrix(1.f, 3), t.localToWorld());
    t.rememberDrawPose(4);
    o.transform().setPosition({1, 0, 40});  // put back at the far end: a jump is not blended
    EXPECT_EQ(t.drawMatrix(0.5f, 4), t.localToWorld());
}

}  // namespace
