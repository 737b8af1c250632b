// Texture data made on the CPU: the mipmap levels (each the 2x2 mean of the level above, odd edges averaged
// with themselves) and the glyph atlas's one-byte coverage, which must hold each glyph where its entry says.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/image.h"
#include "engine/ui/font_library.h"

using namespace engine;

namespace {
// Pixels are four bytes each, packed without row padding, row 0 first: in an image 5 wide, channel
// 3 of pixel (2, 1) lies at (1 * 5 + 2) * 4 + 3 = 31. The parameter is a plain function pointer,
// so a lambda passed here cannot capture anything.
Image filled(int w, int h, std::uint8_t (*value)(int x, int y, int c)) {
    Image im;
    im.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) im.pixels[(std::size_t(y) * w + x) * 4 + c] = value(x, y, c);
    return im;
}
}  // namespace

TEST(TextureDataTest, HalfSizeAveragesEachBlockDownToOnePixel) {
    struct Case {
        int w, h, halfW, halfH;
    };
    // Sides are halved rounding down but stop at 1: 5x3 gives 2x1, and 1x8 gives 1x4.
    for (const Case c : {Case{4, 2, 2, 1}, Case{5, 3, 2, 1}, Case{1, 8, 1, 4}, Case{1, 1, 1, 1}, Case{420, 280, 210, 140}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The value depends on column, row and channel with different weights, so swapped axes or
        // mixed channels change the averages.
        const Image im = filled(c.w, c.h, [](int x, int y, int ch) { return std::uint8_t((x * 37 + y * 11 + ch * 50) % 256); });
        const Image half = halfSize(im);
        ASSERT_EQ(half.width, c.halfW);
        ASSERT_EQ(half.height, c.halfH);
        ASSERT_EQ(half.pixels.size(), std::size_t(c.halfW) * c.halfH * 4);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    // The clamp matters for a side of 1, where the second sample falls back on the
                    // first. With a width of 5 the halves reach columns 0 to 3 and column 4 is not
                    // sampled.
                    const int x0 = std::min(2 * x, c.w - 1), x1 = std::min(2 * x + 1, c.w - 1);
                    const int y0 = std::min(2 * y, c.h - 1), y1 = std::min(2 * y + 1, c.h - 1);
                    const int sum = im.at(x0, y0)[ch] + im.at(x1, y0)[ch] + im.at(x0, y1)[ch] + im.at(x1, y1)[ch];
                    // Adding 2 before the division rounds to nearest. In the 1x8 case the first
                    // pixel of channel 0 sums 0 + 0 + 11 + 11 = 22, which gives 6 where plain
                    // division would give 5.
                    ASSERT_EQ(half.at(x, y)[ch], (sum + 2) / 4) << "pixel " << x << "," << y << " channel " << ch;
                }
    }
    EXPECT_TRUE(halfSize(Image{}).empty());
}

TEST(TextureDataTest, HalfSizeKeepsAFlatColourAndItsAlpha) {
    const Image im = filled(7, 5, [](int, int, int ch) { return std::uint8_t(ch == 3 ? 128 : 200 + ch); });
    Image level = im;
    // The sizes go 7x5, 3x2, 1x1. The loop ends only because each call shrinks any side that is
    // still above 1.
    while (level.width > 1 || level.height > 1) {
        level = halfSize(level);
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                EXPECT_EQ(level.at(x, y)[0], 200);
                EXPECT_EQ(level.at(x, y)[2], 202);
                EXPECT_EQ(level.at(x, y)[3], 128);
            }
    }
}

TEST(TextureDataTest, GlyphAtlasHandsOverEachGlyphsCoverageOnceWhereItsEntrySays) {
    Runtime rt{RuntimeConfig{}};
    FontLibrary fonts(rt.context().assets);
    const Font& font = fonts.font("");
    ASSERT_TRUE(font.hasOutlines()) << "the built fonts are needed";
    std::vector<GlyphPlace> places;
    font.placeLine("Wg", 36.f, places);
    ASSERT_EQ(places.size(), 2u);
    GlyphAtlas atlas;
    const unsigned version = atlas.version();
    for (const GlyphPlace& p : places) {
        const GlyphAtlas::Entry& e = atlas.glyph(font, p.glyph, 36.f);
        ASSERT_FALSE(e.empty);
        // The reference bitmap is made at the size the entry reports, not at the 36 asked for, so
        // both sides of the comparison use the size the atlas settled on.
        const GlyphBitmap bm = font.rasterize(p.glyph, e.size);
        const std::vector<GlyphAtlas::Patch> patches = atlas.takePatches();
        ASSERT_EQ(patches.size(), 1u) << "glyph " << p.glyph;
        const GlyphAtlas::Patch& patch = patches[0];
        // uv v = 0 is the bottom of the picture; patch rows run from the top.
        EXPECT_EQ(patch.x, int(e.uv0.x * atlas.size() + 0.5f));
        // The glyph's top edge is uv1.y, so its row is measured down from 1: in an atlas of 512,
        // uv1.y = 0.75 means row 128. Adding 0.5 before the cast keeps a float just under a whole
        // number from losing a pixel.
        EXPECT_EQ(patch.y, int((1.f - e.uv1.y) * atlas.size() + 0.5f));
        EXPECT_EQ(patch.width, int((e.uv1.x - e.uv0.x) * atlas.size() + 0.5f));
        ASSERT_EQ(patch.width, bm.width);
        ASSERT_EQ(patch.height, bm.height);
        EXPECT_EQ(patch.coverage, bm.pixels) << "glyph " << p.glyph;
        EXPECT_LE(patch.x + patch.width, atlas.size());
        EXPECT_LE(patch.y + patch.height, atlas.size());
        atlas.glyph(font, p.glyph, 36.f);
        EXPECT_TRUE(atlas.takePatches().empty()) << "a glyph already placed is not handed over again";
    }
    EXPECT_NE(atlas.version(), version) << "the renderer copies in a changed atlas";
}
