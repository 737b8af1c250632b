// The headless renderer: texture sizes from the built pictures and from code, fonts that measure, overlay
// drawers called in order on a recording canvas, and a screenshot that writes nothing and says so.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/render/renderer_headless.h"
#include "engine/render/text_mesh.h"

using namespace engine;

namespace {

// A Runtime with a RendererHeadless as its service stands in for a drawn game. Overlay tests add
// drawers to the scene's OverlayRegistry, run a frame and read the recorded calls back through
// overlayDraws; the other tests call the renderer, a recording canvas or a TextMesh directly,
// without a frame. The drawer here makes two records per frame, a quad under two nested clips and
// then a text with both clips popped. Drawers are locals registered by address, so they are
// removed from the registry before they go out of scope.
struct Drawer : OverlayDrawer {
    int order = 0;
    std::string name;
    int overlayOrder() const override { return order; }
    void drawOverlay(OverlayCanvas& c) override {
        c.pushClip({10, 10, 100, 100});
        c.pushClip({50, 0, 100, 40});
        c.drawQuad({0, 0, 20, 20}, name, {1, 0, 0, 1});
        c.popClip();
        c.popClip();
        c.drawText({0, 0, 200, 50}, name, TextStyle{});
    }
};

// The runtime owns the renderer once addService has taken it. The plain pointer is fetched before
// the move, which empties the unique_ptr, and stays usable as long as rt holds the service.
struct RendererHeadlessTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    RendererHeadless* renderer = nullptr;
    void SetUp() override {
        auto r = std::make_unique<RendererHeadless>(rt.context());
        renderer = r.get();
        rt.addService(std::move(r));
    }
};

}  // namespace

TEST_F(RendererHeadlessTest, KnowsTextureSizes) {
    EXPECT_EQ(renderer->textureSize("showcase_ball"), Vec2(256, 128));
    LogCapture log(false);
    // An unknown name is no error for the caller: the size is zero and the name goes to the log,
    // so the capture has to exist before this call.
    EXPECT_EQ(renderer->textureSize("no such texture"), Vec2(0, 0));
    EXPECT_TRUE(log.contains("no such texture"));
    Image img;
    img.resize(3, 7);
    renderer->setTexture("downloaded", img);
    EXPECT_EQ(renderer->textureSize("downloaded"), Vec2(3, 7));
    EXPECT_EQ(Renderer::find(rt.context()), renderer);
}

TEST_F(RendererHeadlessTest, NineSlicePicturesHaveTheirWholeSizeAndRecordTheQuadsThatDrawThem) {
    // gui_panel_large is built as a nine-slice: its compact PNG is small, the picture is still 1040 x 800.
    EXPECT_EQ(renderer->textureSize("gui_panel_large"), Vec2(1040, 800));
    struct Panel : OverlayDrawer {
        void drawOverlay(OverlayCanvas& c) override {
            // Half the picture's 1040 x 800, so the nine parts have to be scaled to fit.
            c.drawQuad({10, 20, 520, 400}, "gui_panel_large", {1, 1, 1, 0.5f});
            c.drawQuad({0, 0, 64, 64}, "showcase_ball", {1, 1, 1, 1});
        }
    } panel;
    rt.scene().system<OverlayRegistry>().add(&panel);
    rt.frame(1.0 / 60);
    const auto& d = renderer->overlayDraws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].rect, (Rect{10, 20, 520, 400})) << "the draw as the UI made it";
    ASSERT_EQ(d[0].slicedCount, 9);
    EXPECT_EQ(d[0].sliced[0].rect.x, 10.f);
    // The last part ends at the rectangle's right edge, 10 + 520 = 530.
    EXPECT_EQ(d[0].sliced[8].rect.x + d[0].sliced[8].rect.width, 530.f);
    EXPECT_EQ(d[1].slicedCount, 0) << "a whole picture draws as one quad";
    rt.scene().system<OverlayRegistry>().remove(&panel);
}

TEST_F(RendererHeadlessTest, CallsOverlayDrawersInOrderAndRecordsTheirDraws) {
    Drawer back, front;
    back.name = "back";
    back.order = -1;
    front.name = "front";
    front.order = 5;
    auto& reg = rt.scene().system<OverlayRegistry>();
    // The front drawer is added first, so the order checked below can only come from overlayOrder:
    // -1 before 5.
    reg.add(&front);
    reg.add(&back);
    reg.add(&back);  // once only
    rt.frame(1.0 / 60);
    const auto& d = renderer->overlayDraws();
    // Two drawers with two records each; a second entry for the back one would make six.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].texture, "back");
    EXPECT_EQ(d[2].texture, "front");
    EXPECT_EQ(d[3].kind, OverlayDraw::Kind::Text);
    EXPECT_EQ(d[3].text, "front");
    EXPECT_TRUE(d[0].clipped);
    // Across, 10 to 110 meets 50 to 150 and leaves 50 to 110; up and down, 10 to 110 meets 0 to 40
    // and leaves 10 to 40.
    EXPECT_EQ(d[0].clip, (Rect{50, 10, 60, 30})) << "nested clips intersect";
    EXPECT_FALSE(d[1].clipped);
    reg.remove(&back);
    reg.remove(&front);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(renderer->overlayDraws().empty()) << "the record is of the last frame only";
}

TEST_F(RendererHeadlessTest, MeasuresTextAndWraps) {
    OverlayCanvasRecording canvas(*renderer);
    TextStyle style;
    style.pixelSize = 32;
    const Vec2 one = canvas.measureText("Hit it for six", style, 0);
    EXPECT_GT(one.x, 100.f);
    EXPECT_GT(one.y, 25.f);
    // A width of 0 above means no wrapping, so one.x is the whole line's width. Six tenths of it
    // forces at least a second line, hence the greater height.
    const Vec2 wrapped = canvas.measureText("Hit it for six", style, one.x * 0.6f);
    EXPECT_LE(wrapped.x, one.x * 0.6f);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
    EXPECT_GT(canvas.measureText("WWW", style, 0).x, canvas.measureText("iii", style, 0).x);
}

TEST_F(RendererHeadlessTest, ScreenshotWritesNothingAndSaysSo) {
    LogCapture log(false);
    bool called = false, ok = true;
    // The answer comes before the call returns, with no frame run in between. ok starts out true,
    // so the false checked below must come from the callback.
    renderer->requestScreenshot("/tmp/never-written.png", [&](bool r) { called = true; ok = r; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("headless"));
}

TEST_F(RendererHeadlessTest, TextMeshBlockSitsOnItsAnchor) {
    auto& t = rt.scene().createObject("Title").addComponent<TextMesh>();
    t.setText("Six!");
    t.setCharacterSize(2.f);
    t.setAnchor(TextAnchor::MiddleCenter);
    const Rect c = t.localRect(renderer->fonts());
    EXPECT_NEAR(c.center().x, 0.f, 1e-4f);
    EXPECT_NEAR(c.center().y, 0.f, 1e-4f);
    EXPECT_GT(c.height, 1.5f);
    // The new anchor takes effect at the next localRect, without setting the text again: the
    // block's corner now lies on the origin instead of its centre.
    t.setAnchor(TextAnchor::LowerLeft);
    const Rect ll = t.localRect(renderer->fonts());
    EXPECT_NEAR(ll.x, 0.f, 1e-4f);
    EXPECT_NEAR(ll.y, 0.f, 1e-4f);
    GlyphAtlas atlas;
    EXPECT_EQ(t.quads(renderer->fonts(), atlas).size(), 4u) << "one quad per visible glyph";
}
