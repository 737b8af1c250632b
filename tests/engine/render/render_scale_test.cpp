// The render scale chosen from frame times: slow frames shrink the 3D picture (never below the floor), frames
// with room bring it back to full size, one slow frame alone changes nothing, and a fixed scale stays put.
#include <gtest/gtest.h>

#include "engine/render/render_scale.h"

using namespace engine;

namespace {

// Made-up busy times, in seconds, are fed to a RenderScale and the scale it arrives at is checked
// against the frame budget, the floor and the ceiling. The helper repeats one time for many frames
// and returns the last scale. All state lives in the object passed in, so successive calls on it
// continue from where the previous one ended. Tests that depend on the screen's height set it
// before the first update.
float run(RenderScale& s, double busySeconds, int frames, int fps = 60) {
    for (int i = 0; i < frames; ++i) s.update(busySeconds, fps);
    return s.scale();
}

}  // namespace

TEST(RenderScale, ShrinksWhileFramesRunOverAndComesBackWhenThereIsRoom) {
    RenderScale s;
    EXPECT_EQ(run(s, 0.012, 600), 1.f) << "frames inside the 60 fps budget keep the full size";
    const float slow = run(s, 0.030, 200);
    EXPECT_LT(slow, 1.f);
    EXPECT_GE(slow, RenderScale::kMin);
    EXPECT_EQ(run(s, 0.200, 600), RenderScale::kMin) << "however slow, never below the floor";
    // The comparison is exact: the scale has to land on 1, not just creep towards it.
    EXPECT_EQ(run(s, 0.004, 2000), 1.f) << "fast frames bring the full size back";
}

TEST(RenderScale, SettlesWithinAFewFramesWhereTheBudgetIsMetWhenPartOfTheCostIsNotPixels) {
    // A frame of 10 ms whatever the size (the HUD, scaling the picture up, presenting) and 32 ms of pixels at
    // full size: 42 ms, against 16.7 ms at 60 fps.
    auto cost = [](float scale) { return 0.010 + 0.032 * double(scale) * double(scale); };
    RenderScale s;
    // At 1080 rows the scale starts at 720 / 1080, so the first frame costs about 24.2 ms, still
    // over budget.
    s.setScreenHeight(1080);
    int lastChange = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        // The cost is taken at the scale in force before the update, as a real frame is timed only
        // after it was drawn at that size.
        const float before = s.scale();
        if (s.update(cost(before), 60) != before) lastChange = frame;
    }
    EXPECT_LE(cost(s.scale()), 1.0 / 60) << "the frame fits its budget";
    EXPECT_LE(lastChange, 20) << "settled within a third of a second";
    // 0.010 + 0.032 * s * s reaches 1/60 at s of about 0.456, so together with the budget check
    // only scales from 0.45 to 0.456 pass.
    EXPECT_GE(s.scale(), 0.45f) << "the old size's cost did not push it lower than it needs";
}

TEST(RenderScale, OneSlowFrameOrAnUnknownTimeChangesNothing) {
    RenderScale s;
    run(s, 0.010, 100);
    s.update(0.5, 60);  // a texture upload, a new street
    EXPECT_EQ(run(s, 0.010, 100), 1.f);
    EXPECT_EQ(run(s, 0.0, 500), 1.f) << "headless: no frame time";
}

TEST(RenderScale, TheBudgetIsTheFrameRateAimedFor) {
    RenderScale at20, at60;
    EXPECT_EQ(run(at20, 0.030, 300, 20), 1.f) << "30 ms fits a 20 fps cap";
    EXPECT_LT(run(at60, 0.030, 300, 60), 1.f);
}

TEST(RenderScale, AFixedScaleIsKeptAndClamped) {
    const struct {
        float asked, kept;
    } cases[] = {{1.f, 1.f}, {0.75f, 0.75f}, {0.1f, RenderScale::kMin}, {3.f, 1.f}};
    for (const auto& c : cases) {
        RenderScale s;
        s.setFixed(c.asked);
        EXPECT_FALSE(s.automatic());
        EXPECT_EQ(run(s, 0.5, 300), c.kept) << c.asked;
    }
    RenderScale s;
    s.setFixed(0.6f);
    // Zero hands control back to the frame times; it is not clamped up to the floor as 0.1 is.
    s.setFixed(0.f);
    EXPECT_TRUE(s.automatic());
}

TEST(RenderScale, ATallScreenMayGoLowerButKeepsItsRows) {
    const struct { int height; float floor; } cases[] = {
        {0, RenderScale::kMin}, {540, RenderScale::kMin}, {720, RenderScale::kMin}, {1080, 1.f / 3.f}, {2160, 1.f / 3.f}};
    for (const auto& c : cases) {
        RenderScale s;
        s.setScreenHeight(c.height);
        EXPECT_FLOAT_EQ(s.floor(), c.floor) << c.height << " rows";
        EXPECT_FLOAT_EQ(run(s, 0.200, 900), c.floor) << "however slow, never below the floor at " << c.height;
        // Below 720 rows the floor stays at kMin whatever row count that gives, so the row check
        // starts at 720. The half row allows for rounding.
        if (c.height >= 720) {
            EXPECT_GE(float(c.height) * s.scale(), float(RenderScale::kMinRows) - 0.5f);
        }
    }
}

TEST(RenderScale, ATallScreenDrawsItsSceneAtMostItsMaxRowsHigh) {
    const struct { int height; float ceiling; } cases[] = {{720, 1.f}, {1080, 720.f / 1080.f}, {2160, 1.f / 3.f}};
    for (const auto& c : cases) {
        RenderScale s;
        s.setScreenHeight(c.height);
        EXPECT_FLOAT_EQ(s.scale(), c.ceiling) << "it starts at the ceiling, at " << c.height << " rows";
        s.setScreenHeight(c.height);
        EXPECT_FLOAT_EQ(s.scale(), c.ceiling) << "only the first frame sets the start, at " << c.height;
        // At 2160 rows the ceiling, 720 / 2160, equals the floor of 1/3, so the scale cannot
        // shrink there. Hence the small margin instead of a strict "below the ceiling".
        EXPECT_LT(run(s, 0.030, 300), c.ceiling + 1e-6f) << "slow frames may shrink it, at " << c.height;
        EXPECT_FLOAT_EQ(run(s, 0.004, 2000), c.ceiling) << "fast frames bring it back, never above, at " << c.height;
    }
    RenderScale fixed;
    fixed.setFixed(1.f);
    // An automatic scale would start at 2/3 for this height.
    fixed.setScreenHeight(1080);
    EXPECT_EQ(fixed.scale(), 1.f) << "a fixed scale (screenshots) is kept";
}
