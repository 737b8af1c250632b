// Which overlay quads share a draw. Moving a quad into an earlier batch must never change what ends up on a pixel:
// of any two quads that overlap, the one drawn later by the UI is still drawn later. World quads keep their order.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/sprite_batches.h"

using namespace engine;

namespace {
SpriteState tex(unsigned id) { return SpriteState{id, SpriteBlend::Alpha, false, {}}; }

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Position in draw order of each quad.
std::vector<std::size_t> drawPositions(SpriteBatches& b) {
    const std::vector<std::uint32_t>& order = b.drawOrder();
    std::vector<std::size_t> at(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) at[order[k]] = k;
    return at;
}
}  // namespace

TEST(SpriteBatchesTest, ApartQuadsOfOneTextureShareADrawWhateverCameBetween) {
    SpriteBatches b;
    // Icons and their labels side by side along a bar: picture, text, picture, text.
    for (int i = 0; i < 4; ++i) {
        b.addScreenQuad(tex(1), {float(i) * 100.f, 0, 40, 40});
        b.addScreenQuad(tex(2), {float(i) * 100.f + 45.f, 0, 40, 40});
    }
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_TRUE(b.reordered());
    const std::vector<std::uint32_t>& order = b.drawOrder();
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 2, 4, 6, 1, 3, 5, 7}));
    EXPECT_EQ(b.batches()[1].first, 4u);
    EXPECT_EQ(b.batches()[1].count, 4u);
}

TEST(SpriteBatchesTest, OverlappingQuadsKeepTheirOrder) {
    SpriteBatches b;
    b.addScreenQuad(tex(1), {0, 0, 100, 50});   // a panel
    b.addScreenQuad(tex(2), {10, 10, 30, 30});  // a label on it
    b.addScreenQuad(tex(1), {20, 20, 50, 50});  // a badge over the label: cannot join the panel's draw
    ASSERT_EQ(b.batches().size(), 3u);
    EXPECT_FALSE(b.reordered());
    // A clip or a blend mode makes another state; touching edges are not an overlap.
    b.addScreenQuad(SpriteState{2, SpriteBlend::Alpha, true, {0, 0, 10, 10}}, {200, 0, 10, 10});
    b.addScreenQuad(tex(2), {70, 70, 10, 10});
    EXPECT_EQ(b.batches().size(), 4u);
    EXPECT_EQ(b.batches()[1].count, 2u);
}

TEST(SpriteBatchesTest, WorldQuadsAreDrawnInTheOrderTheyCame) {
    SpriteBatches b;
    for (unsigned t : {1u, 2u, 1u, 1u, 2u}) {
        b.setState(tex(t));
        b.addQuad();
    }
    EXPECT_EQ(b.batches().size(), 4u);
    EXPECT_FALSE(b.reordered());
    // A screen quad never moves across world quads.
    b.addScreenQuad(tex(1), {0, 0, 1, 1});
    EXPECT_EQ(b.batches().size(), 5u);
    EXPECT_EQ(b.drawOrder(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(SpriteBatchesTest, RandomOverlaysDrawEveryOverlapInCallOrder) {
    std::mt19937 rng(19);
    std::uniform_real_distribution<float> pos(0.f, 600.f), size(1.f, 120.f);
    std::uniform_int_distribution<unsigned> texture(1, 4);
    for (int round = 0; round < 200; ++round) {
        SpriteBatches b;
        std::vector<Rect> rects;
        std::vector<unsigned> textures;
        unsigned switches = 0, last = 0;
        const int n = 5 + round % 60;
        for (int i = 0; i < n; ++i) {
            const unsigned t = texture(rng);
            const Rect r{pos(rng), pos(rng), size(rng), size(rng)};
            switches += t != last;
            last = t;
            b.addScreenQuad(tex(t), r);
            rects.push_back(r);
            textures.push_back(t);
        }
        ASSERT_LE(b.batches().size(), switches);
        const std::vector<std::size_t> at = drawPositions(b);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (overlap(rects[i], rects[j])) {
                    ASSERT_LT(at[i], at[j]) << "round " << round << ": quads " << i << ", " << j;
                }
        // Every batch holds quads of its own state, one after another in draw order.
        const std::vector<std::uint32_t>& order = b.drawOrder();
        std::size_t next = 0;
        for (const SpriteBatches::Batch& batch : b.batches()) {
            EXPECT_GT(batch.count, 0u);
            EXPECT_EQ(batch.first, next);
            for (std::size_t k = batch.first; k < batch.first + batch.count; ++k)
                EXPECT_EQ(tex(textures[order[k]]).texture, batch.state.texture) << "round " << round;
            next += batch.count;
        }
        EXPECT_EQ(next, std::size_t(n));
    }
}
