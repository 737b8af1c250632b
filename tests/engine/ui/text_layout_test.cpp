// Measuring and placing text with the built fonts (stb_truetype, headless), and the fixed-width estimate
// for a font that is not there.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_ui.h"

using namespace engine;

namespace {

struct TextLayoutTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    FontLibrary& fonts = rt.scene().system<ScreenUI>().fonts();
};

TEST_F(TextLayoutTest, BuiltFontsMeasureByGlyphAndScaleWithSize) {
    for (const char* name : {"LeagueSpartan-Bold", "Lobster", "DejaVuSans"}) {
        SCOPED_TRACE(name);
        const Font& f = fonts.font(name);
        if (!f.hasOutlines()) GTEST_SKIP() << "fonts are not built into the content folder";
        EXPECT_GT(f.lineWidth("WWWW", 32), f.lineWidth("iiii", 32) * 1.5f);
        EXPECT_NEAR(f.lineWidth("Score 120", 48), 2 * f.lineWidth("Score 120", 24), 0.5f);
        EXPECT_EQ(f.lineWidth("", 32), 0.f);
        EXPECT_GT(f.ascent(32), 0.f);
        EXPECT_GT(f.descent(32), 0.f);
        EXPECT_GE(f.lineHeight(32), f.ascent(32) + f.descent(32));
        // A drawn glyph has ink; a space has none.
        std::vector<GlyphPlace> g;
        f.placeLine("A ", 32, g);
        ASSERT_EQ(g.size(), 2u);
        EXPECT_FALSE(f.rasterize(g[0].glyph, 32).pixels.empty());
        EXPECT_TRUE(f.rasterize(g[1].glyph, 32).pixels.empty());
    }
}

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAndAlignmentLinesUpInside) {
    const Font& f = fonts.font("DejaVuSans");
    const std::string text = "WIDE LINE\nab";
    const float wide = f.lineWidth("WIDE LINE", 20), narrow = f.lineWidth("ab", 20);
    const float height = f.ascent(20) + f.descent(20) + f.lineHeight(20) * 1.5f;
    struct Case {
        TextAnchor anchor;
        TextAlignment alignment;
        Rect rect;
        float secondLineX;
    };
    const Vec2 p{400, 300};
    const Case cases[] = {
        {TextAnchor::UpperLeft, TextAlignment::Left, {400, 300 - height, wide, height}, 400},
        {TextAnchor::LowerRight, TextAlignment::Right, {400 - wide, 300, wide, height}, 400 - narrow},
        {TextAnchor::MiddleCenter, TextAlignment::Center, {400 - wide / 2, 300 - height / 2, wide, height}, 400 - narrow / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayout l = layoutText(f, text, 20, 1.5f, c.anchor, c.alignment, p);
        EXPECT_NEAR(l.rect.x, c.rect.x, 1e-3);
        EXPECT_NEAR(l.rect.y, c.rect.y, 1e-3);
        EXPECT_NEAR(l.rect.width, c.rect.width, 1e-3);
        EXPECT_NEAR(l.rect.height, c.rect.height, 1e-3);
        ASSERT_EQ(l.lines.size(), 2u);
        EXPECT_NEAR(l.lines[1].x, c.secondLineX, 1e-3);
        EXPECT_NEAR(l.lines[0].baseline - l.lines[1].baseline, f.lineHeight(20) * 1.5f, 1e-3);
    }
}

TEST_F(TextLayoutTest, ScreenTextHitsByItsBlockAroundTheAnchorPlusOffset) {
    rt.context().screen = Screen{1000, 500};
    auto& o = rt.scene().createObject("Coins");
    o.transform().setPosition({1, 1, 0});
    auto& t = o.addComponent<ScreenText>();
    t.setText("12345");
    t.setFont("LeagueSpartan-Bold");
    t.setFontSize(30);
    t.setAnchorPoint(TextAnchor::UpperRight);
    t.setPixelOffset({-10, -10});
    const Rect r = t.pixelRect();
    EXPECT_NEAR(r.x + r.width, 990, 1e-3);
    EXPECT_NEAR(r.y + r.height, 490, 1e-3);
    EXPECT_GT(r.width, 30.f);
    EXPECT_TRUE(t.hitTest({985, 485}));
    EXPECT_FALSE(t.hitTest({995, 485}));
    EXPECT_EQ(rt.scene().system<ScreenUI>().hitTest(r.center()), &t);
}

TEST_F(TextLayoutTest, MissingFontLogsOnceAndUsesTheFixedWidthEstimate) {
    LogCapture log(false);
    const Font& f = fonts.font("NoSuchFace");
    fonts.font("NoSuchFace");
    EXPECT_FALSE(f.hasOutlines());
    EXPECT_FLOAT_EQ(f.lineWidth("abcd", 20), 4 * 0.55f * 20);
    EXPECT_FLOAT_EQ(f.lineWidth("\xC3\xA9t\xC3\xA9", 20), 3 * 0.55f * 20);  // UTF-8: three characters
    int lines = 0;
    for (auto& l : log.lines()) lines += l.find("\"NoSuchFace\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
