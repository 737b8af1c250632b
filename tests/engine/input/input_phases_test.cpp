// Touch phases across frames from a scripted input: began, moved, stationary and ended, with the mouse
// mirroring touch 0, and a press and release in one frame still seen as a tap over two frames.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/load_error.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct InputPhasesTest : ::testing::Test {
    // The process id keeps test processes that run at the same time from sharing one script file.
    fs::path file = fs::temp_directory_path() / ("street-input-" + std::to_string(::getpid()) + ".json");
    Runtime rt{RuntimeConfig{}};
    void TearDown() override { fs::remove(file); }
    void script(const std::string& json) {
        // The unnamed stream closes at the end of this statement, so the whole script is on disk
        // before loadScript reads it.
        std::ofstream(file) << json;
        rt.input().loadScript(file);
    }
};

TEST_F(InputPhasesTest, ScriptedTouchesGoThroughTheirPhasesFrameByFrame) {
    script(R"([
        {"frame": 1, "phase": "began", "x": 100, "y": 50},
        {"frame": 2, "phase": "moved", "x": 130, "y": 90},
        {"frame": 3, "phase": "began", "x": 500, "y": 400, "id": 1},
        {"frame": 4, "phase": "ended", "x": 140, "y": 95},
        {"frame": 5, "phase": "began", "x": 10, "y": 10},
        {"frame": 5, "phase": "ended", "x": 12, "y": 10},
        {"frame": 5, "phase": "cancelled", "x": 0, "y": 0, "id": 1}
    ])");
    // What one frame must show. The count takes in all touches, while phase, position and delta
    // are those of touch 0, and the last three are the mouse button's state.
    struct Expect {
        int count;
        TouchPhase phase0;
        Vec2 position0, delta0;
        bool down, held, up;
    };
    using P = TouchPhase;
    // The row number is the frame number. Delta is the motion since the frame before: in frame 2
    // it is (130 - 100, 90 - 50) = (30, 40), and in frame 4 it is (10, 5). An ended or cancelled
    // touch still counts in the frame that reports it, so frame 4 has two touches and frame 6 has
    // one.
    const Expect frames[] = {
        {0, P::Began, {0, 0}, {0, 0}, false, false, false},
        {1, P::Began, {100, 50}, {0, 0}, true, true, false},
        {1, P::Moved, {130, 90}, {30, 40}, false, true, false},
        {2, P::Stationary, {130, 90}, {0, 0}, false, true, false},
        {2, P::Ended, {140, 95}, {10, 5}, false, false, true},
        {2, P::Began, {10, 10}, {0, 0}, true, true, false},  // touch 1 is cancelled this frame
        {1, P::Ended, {12, 10}, {2, 0}, false, false, true},  // the release waits for the frame after the press
        {0, P::Began, {0, 0}, {0, 0}, false, false, false},
    };
    for (std::size_t f = 0; f < std::size(frames); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        // The first call runs frame 0, so a script entry with "frame": 1 shows up in row 1.
        rt.frame(1.0 / 60);
        const Input& in = rt.input();
        const Expect& e = frames[f];
        ASSERT_EQ(in.touchCount(), e.count);
        EXPECT_EQ(in.mouseButtonDown(), e.down);
        EXPECT_EQ(in.mouseButton(), e.held);
        EXPECT_EQ(in.mouseButtonUp(), e.up);
        // With no touches there is nothing to compare, and the rest of the row is only filler.
        if (e.count == 0) continue;
        const Touch* t0 = in.findTouch(0);
        ASSERT_NE(t0, nullptr);
        EXPECT_EQ(t0->phase, e.phase0);
        EXPECT_EQ(t0->position, e.position0);
        EXPECT_EQ(t0->delta, e.delta0);
        EXPECT_EQ(in.mousePosition(), e.position0);
    }
}

// Drives the input directly instead of by script: each press or cancel shows in the next frame,
// and the cancelled touch is gone one frame after that.
TEST_F(InputPhasesTest, SecondFingerAndDisabledInput) {
    rt.input().pressTouch(1, {300, 300});
    rt.frame(1.0 / 60);
    ASSERT_NE(rt.input().findTouch(1), nullptr);
    EXPECT_EQ(rt.input().findTouch(1)->phase, TouchPhase::Began);
    EXPECT_FALSE(rt.input().mouseButtonDown());  // only touch 0 is the mouse
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.input().findTouch(1)->phase, TouchPhase::Stationary);
    rt.input().cancelTouch(1);
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.input().findTouch(1)->phase, TouchPhase::Cancelled);
    rt.frame(1.0 / 60);
    EXPECT_EQ(rt.input().touchCount(), 0);

    // While input is off, the press and the key are not reported, even after a frame has run.
    rt.input().setEnabled(false);
    rt.input().pressTouch(0, {5, 5});
    rt.input().pressKey("Escape");
    rt.frame(1.0 / 60);
    EXPECT_FALSE(rt.input().mouseButtonDown());
    EXPECT_FALSE(rt.input().keyDown("Escape"));
    rt.input().setEnabled(true);
    // No frame runs between enabling and this check, so the key pressed while input was off must
    // already read as held.
    EXPECT_TRUE(rt.input().key("Escape"));
}

TEST_F(InputPhasesTest, LiftAndPressInOneFrameKeepsBothTaps) {
    // Two quick taps (or a tap landing on a slow frame): the release is seen, then the new press.
    rt.input().pressTouch(0, {10, 10});
    // Takes in the first press, so that the release and the new press below both fall between two
    // frames. The next frame must then show only the release, and the one after it the press at
    // (50, 50).
    rt.frame();
    rt.input().releaseTouch(0, {10, 10});
    rt.input().pressTouch(0, {50, 50});
    rt.frame();
    EXPECT_TRUE(rt.input().mouseButtonUp());
    rt.frame();
    EXPECT_TRUE(rt.input().mouseButtonDown());
    EXPECT_EQ(rt.input().mousePosition(), Vec2(50, 50));
}

TEST_F(InputPhasesTest, BadScriptsNameTheEntry) {
    // An unknown phase name is refused when the script is loaded, before any frame runs.
    EXPECT_THROW(script(R"([{"frame": 1, "phase": "tapped", "x": 1, "y": 1}])"), LoadError);
    try {
        // The first entry is valid and the second has text for x. Entries count from 0, so the
        // error must name "/1".
        script(R"([{"frame": 1, "phase": "began", "x": 1, "y": 1}, {"frame": 2, "phase": "moved", "x": "a", "y": 1}])");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("/1"), std::string::npos) << e.what();
    }
}

}  // namespace
