// Where a screen picture can change a pixel: outside the part found, every linear, wrapping sample must be fully
// transparent (else trimming the quad would cut off what the player sees); and the trimmed quad maps each pixel
// to the same place in the picture as the whole one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/picture_coverage.h"

using namespace engine;

namespace {
Image withAlpha(int w, int h, const std::function<std::uint8_t(int x, int y)>& alpha) {
    Image im;
    im.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &im.pixels[(std::size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = 200;
            p[3] = alpha(x, y);
        }
    return im;
}

// The largest alpha among the texels a linear sampler with wrapping blends at (u, v) (v = 0 at the bottom).
int sampledAlpha(const Image& im, float u, float v) {
    const float s = u * float(im.width) - 0.5f, t = (1.f - v) * float(im.height) - 0.5f;
    const int x = int(std::floor(s)), y = int(std::floor(t));
    int most = 0;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int xx = ((x + dx) % im.width + im.width) % im.width, yy = ((y + dy) % im.height + im.height) % im.height;
            most = std::max(most, int(im.at(xx, yy)[3]));
        }
    return most;
}

bool inside(const Rect& r, float u, float v) { return u >= r.x && u <= r.x + r.width && v >= r.y && v <= r.y + r.height; }
}  // namespace

TEST(PictureCoverageTest, NothingOutsideTheFoundPartIsEverSampled) {
    struct Case {
        const char* name;
        int w, h;
        std::function<std::uint8_t(int, int)> alpha;
        bool trimmedSomewhere;
    };
    const Case cases[] = {
        {"a blob in the middle", 40, 30, [](int x, int y) { return std::uint8_t(x >= 12 && x < 25 && y >= 8 && y < 20 ? 90 : 0); }, true},
        {"a shadow along the bottom edge", 32, 16, [](int x, int y) { return std::uint8_t(y == 15 && x > 4 && x < 20 ? 40 : 0); }, true},
        {"touching the left edge", 24, 24, [](int x, int y) { return std::uint8_t(x < 6 && y >= 10 && y < 13 ? 255 : 0); }, true},
        {"touching the left and top edges", 24, 24, [](int x, int y) { return std::uint8_t(x < 6 && y < 3 ? 255 : 0); }, false},
        {"a pill with soft rounded ends", 60, 20, [](int x, int y) { return std::uint8_t(std::hypot(float(std::max(std::abs(x - 30) - 20, 0)), float(y - 10)) < 7 ? 180 : 0); }, true},
        {"one texel", 9, 7, [](int x, int y) { return std::uint8_t(x == 4 && y == 3 ? 1 : 0); }, true},
        {"filled to every edge", 8, 8, [](int, int) { return std::uint8_t(128); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Image im = withAlpha(c.w, c.h, c.alpha);
        const PictureCoverage cover = pictureCoverage(im);
        EXPECT_FALSE(cover.empty);
        EXPECT_FALSE(cover.opaque);
        EXPECT_EQ(!(cover.uv == Rect{0, 0, 1, 1}), c.trimmedSomewhere);
        // Samples on a grid finer than the texels, over the picture and a little beyond its edges.
        for (int j = -20; j <= 8 * c.h + 20; ++j)
            for (int i = -20; i <= 8 * c.w + 20; ++i) {
                const float u = float(i) / float(8 * c.w), v = float(j) / float(8 * c.h);
                if (u >= 0 && u <= 1 && v >= 0 && v <= 1 && inside(cover.uv, u, v)) continue;
                if (u < 0 || u > 1 || v < 0 || v > 1) continue;  // quads only ever show the picture itself trimmed
                ASSERT_EQ(sampledAlpha(im, u, v), 0) << "u " << u << " v " << v;
            }
    }
}

TEST(PictureCoverageTest, SaysWhenAPictureIsEmptyOrOpaque) {
    const PictureCoverage clear = pictureCoverage(withAlpha(5, 4, [](int, int) { return std::uint8_t(0); }));
    EXPECT_TRUE(clear.empty);
    EXPECT_FALSE(clear.opaque);
    const PictureCoverage solid = pictureCoverage(withAlpha(5, 4, [](int, int) { return std::uint8_t(255); }));
    EXPECT_FALSE(solid.empty);
    EXPECT_TRUE(solid.opaque);
    EXPECT_EQ(solid.uv, (Rect{0, 0, 1, 1}));
    const PictureCoverage nearly = pictureCoverage(withAlpha(5, 4, [](int x, int y) { return std::uint8_t(x == 2 && y == 1 ? 254 : 255); }));
    EXPECT_FALSE(nearly.opaque);
    Rect rect{10, 10, 50, 40}, uv{0, 0, 1, 1};
    EXPECT_FALSE(trimToCoverage(clear, rect, uv));
}

TEST(PictureCoverageTest, TrimmedQuadShowsEachPointOfThePictureWhereItWas) {
    const Image im = withAlpha(40, 30, [](int x, int y) { return std::uint8_t(x >= 12 && x < 25 && y >= 8 && y < 20 ? 90 : 0); });
    const PictureCoverage cover = pictureCoverage(im);
    struct Case {
        Rect rect, uv;
    };
    // The whole picture, its left half, a strip beyond the blob, and a mirrored quad.
    for (const Case c : {Case{{100, 50, 400, 300}, {0, 0, 1, 1}}, Case{{0, 0, 80, 120}, {0, 0, 0.5f, 1}},
                         Case{{-30, 20, 60, 60}, {0.25f, 0.5f, 0.5f, 0.5f}}, Case{{300, 10, -200, 90}, {0, 0, 1, 1}}}) {
        Rect rect = c.rect, uv = c.uv;
        ASSERT_TRUE(trimToCoverage(cover, rect, uv));
        EXPECT_LE(std::abs(uv.width * uv.height), std::abs(c.uv.width * c.uv.height));
        // The trimmed quad's corners map onto the picture as the whole quad maps them.
        for (const Vec2 corner : {Vec2(rect.x, rect.y), Vec2(rect.x + rect.width, rect.y + rect.height)}) {
            const float u = c.uv.x + (corner.x - c.rect.x) / c.rect.width * c.uv.width;
            const float v = c.uv.y + (corner.y - c.rect.y) / c.rect.height * c.uv.height;
            const float tu = corner.x == rect.x ? uv.x : uv.x + uv.width, tv = corner.y == rect.y ? uv.y : uv.y + uv.height;
            EXPECT_NEAR(u, tu, 1e-5f);
            EXPECT_NEAR(v, tv, 1e-5f);
        }
    }
    // A part of the picture away from the blob draws nothing; a tiled quad (uv beyond the picture) stays whole.
    Rect rect{0, 0, 10, 10}, corner{0, 0, 0.2f, 0.2f};
    EXPECT_FALSE(trimToCoverage(cover, rect, corner));
    Rect tiledRect{0, 0, 100, 100}, tiled{0, 0, 3, 3};
    ASSERT_TRUE(trimToCoverage(cover, tiledRect, tiled));
    EXPECT_EQ(tiled, (Rect{0, 0, 3, 3}));
    EXPECT_EQ(tiledRect, (Rect{0, 0, 100, 100}));
}
