// A nine-slice picture drawn from its compact texture: the quads and their parts of the texture for a table of
// rectangles, and the same pixels as the whole picture stretched over the rectangle, sampled the way the GPU
// does (linear filtering, wrapping at the edges).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/sliced_quads.h"

using namespace engine;

namespace {

// 100 x 60, borders 10 left, 8 top, 20 right, 12 bottom: compact 34 x 24 (4 middle texels each way).
const PictureSlice kSlice{100, 60, 10, 8, 20, 12};

struct Expect {
    Rect rect, uv;
};

void expectQuads(const PictureSlice& s, Rect rect, Rect uv, const std::vector<Expect>& want) {
    std::array<SlicedQuad, 9> got;
    const int n = slicedQuads(s, rect, uv, got);
    ASSERT_EQ(n, int(want.size()));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("quad " + std::to_string(i));
        EXPECT_NEAR(got[i].rect.x, want[i].rect.x, 1e-4);
        EXPECT_NEAR(got[i].rect.y, want[i].rect.y, 1e-4);
        EXPECT_NEAR(got[i].rect.width, want[i].rect.width, 1e-4);
        EXPECT_NEAR(got[i].rect.height, want[i].rect.height, 1e-4);
        EXPECT_NEAR(got[i].uv.x, want[i].uv.x, 1e-5);
        EXPECT_NEAR(got[i].uv.y, want[i].uv.y, 1e-5);
        EXPECT_NEAR(got[i].uv.width, want[i].uv.width, 1e-5);
        EXPECT_NEAR(got[i].uv.height, want[i].uv.height, 1e-5);
    }
}

// Three bands across times three down: quad edges xs, ys on the screen and us, vs in the compact texture.
std::vector<Expect> grid(const float xs[4], const float ys[4], const float us[4], const float vs[4]) {
    std::vector<Expect> want;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            want.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}});
    return want;
}

}  // namespace

TEST(SlicedQuads, BordersScaleWithTheRectangleAndTheMiddleSamplesKeptTexelCentres) {
    const float cw = 34, ch = 24;
    // Across: the left border and half a middle texel, the middle, half a texel and the right border (texels).
    const float ux[] = {0, 10.5f / cw, 13.5f / cw, 1}, uy[] = {0, 12.5f / ch, 15.5f / ch, 1};
    {
        SCOPED_TRACE("the picture's own size: borders one to one");
        const float xs[] = {0, 10.5f, 79.5f, 100}, ys[] = {0, 12.5f, 51.5f, 60};
        expectQuads(kSlice, {0, 0, 100, 60}, {0, 0, 1, 1}, grid(xs, ys, ux, uy));
    }
    {
        SCOPED_TRACE("twice as wide and half as high, moved: borders scale as the whole picture did");
        const float xs[] = {5, 5 + 21, 5 + 159, 205}, ys[] = {7, 7 + 6.25f, 7 + 25.75f, 37};
        expectQuads(kSlice, {5, 7, 200, 30}, {0, 0, 1, 1}, grid(xs, ys, ux, uy));
    }
    {
        SCOPED_TRACE("mirrored across: the right border comes first, its part of the texture flipped");
        const float xs[] = {0, 20.5f, 89.5f, 100}, ys[] = {0, 12.5f, 51.5f, 60};
        const float fx[] = {1, 13.5f / cw, 10.5f / cw, 0};
        expectQuads(kSlice, {0, 0, 100, 60}, {1, 0, -1, 1}, grid(xs, ys, fx, uy));
    }
    {
        SCOPED_TRACE("the right half of the picture, bottom border only");
        // u from 50 to 100 texels: the middle from 50 to 79.5, then the right border; v from 0 to 12 texels.
        const float m = 10.5f + (50 - 10.5f) * 3 / 69;
        expectQuads(kSlice, {0, 0, 50, 12}, {0.5f, 0, 0.5f, 0.2f},
                    {{{0, 0, 29.5f, 12}, {m / cw, 0, 13.5f / cw - m / cw, 12 / ch}},
                     {{29.5f, 0, 20.5f, 12}, {13.5f / cw, 0, 1 - 13.5f / cw, 12 / ch}}});
    }
    {
        SCOPED_TRACE("a pill whose borders fill its height: three quads, each showing the whole height");
        const PictureSlice pill{80, 20, 12, 10, 12, 10};  // compact 28 x 20
        expectQuads(pill, {0, 0, 160, 20}, {0, 0, 1, 1},
                    {{{0, 0, 25, 20}, {0, 0, 12.5f / 28, 1}},
                     {{25, 0, 110, 20}, {12.5f / 28, 0, 3.f / 28, 1}},
                     {{135, 0, 25, 20}, {15.5f / 28, 0, 1 - 15.5f / 28, 1}}});
    }
    std::array<SlicedQuad, 9> none;
    EXPECT_EQ(slicedQuads(kSlice, {0, 0, 0, 60}, {0, 0, 1, 1}, none), 0) << "an empty rectangle draws nothing";
}

namespace {

// RGBA as floats, rows from the bottom (as texture coordinates run).
struct Picture {
    int w = 0, h = 0;
    std::vector<float> px;
    float* at(int x, int y) { return &px[(std::size_t(y) * w + x) * 4]; }
    // A linear sample at texture coordinates (0..1 from the bottom-left), wrapping as a repeating texture does.
    void sample(float u, float v, float out[4]) {
        const float x = u * w - 0.5f, y = v * h - 0.5f;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        auto wrap = [](int i, int n) { return ((i % n) + n) % n; };
        for (int c = 0; c < 4; ++c) {
            const float a = at(wrap(x0, w), wrap(y0, h))[c], b = at(wrap(x0 + 1, w), wrap(y0, h))[c];
            const float d = at(wrap(x0, w), wrap(y0 + 1, h))[c], e = at(wrap(x0 + 1, w), wrap(y0 + 1, h))[c];
            out[c] = (a * (1 - fx) + b * fx) * (1 - fy) + (d * (1 - fx) + e * fx) * fy;
        }
    }
};

}  // namespace

TEST(SlicedQuads, DrawTheSamePixelsAsTheWholePictureStretched) {
    // A whole picture with busy borders (every border texel different) round a uniform middle, and its compact
    // texture made as the content build makes it.
    const PictureSlice s{40, 30, 7, 5, 9, 6};
    Picture whole{s.width, s.height, std::vector<float>(std::size_t(s.width) * s.height * 4)};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const bool middleX = x >= s.left && x < s.width - s.right, middleY = y >= s.bottom && y < s.height - s.top;
            float* p = whole.at(x, y);
            p[0] = middleX ? 0.9f : float((x * 37) % 11) / 10.f;
            p[1] = middleY ? 0.3f : float((y * 53) % 13) / 12.f;
            p[2] = middleX && middleY ? 0.6f
                   : middleX          ? float(y % 5) / 4.f
                   : middleY          ? float(x % 5) / 4.f
                                      : float((x * 7 + y * 3) % 5) / 4.f;
            p[3] = middleX || middleY ? 1.f : float((x + y) % 3) / 2.f;
        }
    Picture compact{s.compactWidth(), s.compactHeight(), std::vector<float>(std::size_t(s.compactWidth()) * s.compactHeight() * 4)};
    for (int y = 0; y < compact.h; ++y)
        for (int x = 0; x < compact.w; ++x) {
            const int wx = x < s.left ? x : x >= s.left + 4 ? x - s.left - 4 + s.width - s.right : s.left + 2;
            const int wy = y < s.bottom ? y : y >= s.bottom + 4 ? y - s.bottom - 4 + s.height - s.top : s.bottom + 2;
            for (int c = 0; c < 4; ++c) compact.at(x, y)[c] = whole.at(wx, wy)[c];
        }
    const Rect rects[] = {{0, 0, 40, 30}, {0, 0, 57, 23}, {3, 2, 131, 97}, {0, 0, 24, 70}};
    const Rect uvs[] = {{0, 0, 1, 1}, {1, 0, -1, 1}, {0.25f, 0.1f, 0.5f, 0.8f}};
    for (const Rect& rect : rects)
        for (const Rect& uv : uvs) {
            SCOPED_TRACE(::testing::Message() << "rect " << rect.width << "x" << rect.height << " uv " << uv.x << "," << uv.width);
            std::array<SlicedQuad, 9> quads;
            const int n = slicedQuads(s, rect, uv, quads);
            float worst = 0;
            // Every pixel centre of the rectangle: the quad over it, mapped linearly, against the whole picture.
            for (int py = int(rect.y); py < int(rect.y + rect.height); ++py)
                for (int px = int(rect.x); px < int(rect.x + rect.width); ++px) {
                    const float cx = px + 0.5f, cy = py + 0.5f;
                    const SlicedQuad* q = nullptr;
                    for (int i = 0; i < n && !q; ++i)
                        if (quads[i].rect.contains({cx, cy})) q = &quads[i];
                    ASSERT_NE(q, nullptr) << "pixel " << px << "," << py << " is in no quad";
                    float a[4], b[4];
                    whole.sample(uv.x + (cx - rect.x) / rect.width * uv.width, uv.y + (cy - rect.y) / rect.height * uv.height, a);
                    compact.sample(q->uv.x + (cx - q->rect.x) / q->rect.width * q->uv.width,
                                   q->uv.y + (cy - q->rect.y) / q->rect.height * q->uv.height, b);
                    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::fabs(a[c] - b[c]));
                }
            EXPECT_LT(worst * 255.f, 0.5f) << "largest difference in levels";
        }
}

TEST(SlicedQuads, TheWholePictureIsMadeAgainForTheWorld) {
    const PictureSlice s{12, 9, 3, 2, 4, 3};  // compact 11 x 9: the middle is 5 across (4 kept), 4 down (all kept)
    // Rows from the top here, as the PNG holds them.
    Image whole;
    whole.resize(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const bool mx = x >= s.left && x < s.width - s.right, my = y >= s.top && y < s.height - s.bottom;
            std::uint8_t* p = &whole.pixels[(std::size_t(y) * s.width + x) * 4];
            p[0] = std::uint8_t(mx ? 200 : x * 20);
            p[1] = std::uint8_t(my ? 90 : y * 25);
            p[2] = std::uint8_t(mx ? 7 : my ? x : x + y);
            p[3] = 255;
        }
    ASSERT_EQ(s.compactWidth(), 11);
    ASSERT_EQ(s.compactHeight(), 9);
    std::vector<std::uint8_t> compact;
    for (int y = 0; y < s.compactHeight(); ++y)
        for (int x = 0; x < s.compactWidth(); ++x) {
            const int wx = x < s.left ? x : x >= s.left + 4 ? x - s.left - 4 + s.width - s.right : s.left + 1;
            compact.insert(compact.end(), whole.at(wx, y), whole.at(wx, y) + 4);
        }
    EXPECT_EQ(wholeFromCompact(s, compact.data()).pixels, whole.pixels);
}
