// Screen-space images and texts: pixel rectangles around viewport anchors at several screen sizes, depth order
// for hit tests and drawing, immediate-mode items that last one frame, and the overlay pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_ui.h"
#include "engine/ui/screen_ui_layer.h"

using namespace engine;

namespace {

struct ScreenUITest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    ScreenUI& ui = rt.scene().system<ScreenUI>();

    ScreenImage& image(const std::string& name, Vec3 anchorAndDepth, Rect inset) {
        auto& o = rt.scene().createObject(name);
        o.transform().setPosition(anchorAndDepth);
        auto& img = o.addComponent<ScreenImage>();
        img.setPixelInset(inset);
        img.setTexture(name);
        return img;
    }
    void screen(int w, int h) {
        rt.context().screen.width = w;
        rt.context().screen.height = h;
    }
};

TEST_F(ScreenUITest, PixelInsetSitsAroundTheViewportAnchorOnEveryScreenSize) {
    // A 100 x 40 button centred on the anchor at (0.25, 0.75).
    auto& button = image("Button", {0.25f, 0.75f, 0}, {-50, -20, 100, 40});
    struct Case {
        int w, h;
        Vec2 point;
        bool hit;
    };
    const Case cases[] = {
        {735, 550, {183.75f, 412.5f}, true},   // the anchor itself
        {735, 550, {133.75f, 392.5f}, true},   // bottom-left corner
        {735, 550, {233.75f, 432.5f}, true},   // top-right corner
        {735, 550, {234.5f, 412.5f}, false},   // just right of it
        {1280, 720, {320, 540}, true},
        {1280, 720, {320, 561}, false},        // just above
        {1280, 720, {183.75f, 412.5f}, false}, // where it was on the small screen
        {2340, 1080, {585 - 49, 810 + 19}, true},
        {2340, 1080, {585 - 51, 810}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " + std::to_string(c.point.x) + "," +
                     std::to_string(c.point.y));
        screen(c.w, c.h);
        EXPECT_EQ(button.hitTest(c.point), c.hit);
        EXPECT_EQ(ui.hitTest(c.point), c.hit ? &button : nullptr);
    }
    screen(1280, 720);
    EXPECT_EQ(button.pixelRect(), (Rect{270, 520, 100, 40}));
    // Laid out on a camera's pixel rectangle, the anchor is a fraction of that rectangle.
    EXPECT_EQ(button.pixelRect(Rect{100, 0, 400, 200}), (Rect{150, 130, 100, 40}));
    // Hidden elements are not hit.
    button.setEnabled(false);
    EXPECT_EQ(ui.hitTest({320, 540}), nullptr);
    button.setEnabled(true);
    button.object().setActive(false);
    EXPECT_FALSE(button.hitTest({320, 540}));
    EXPECT_TRUE(ui.elements().empty());
}

TEST_F(ScreenUITest, DepthOrdersHitTestsAndDrawingWithImagesAndTextsInterleaved) {
    screen(800, 600);
    auto& back = image("Back", {0.5f, 0.5f, 1}, {-200, -200, 400, 400});
    auto& front = image("Front", {0.5f, 0.5f, 3}, {-50, -50, 100, 100});
    auto& middle = image("Middle", {0.5f, 0.5f, 2}, {-100, -100, 200, 200});
    auto& label = rt.scene().createObject("Label");
    label.transform().setPosition({0.5f, 0.5f, 2.5f});
    auto& text = label.addComponent<ScreenText>();
    text.setText("88");
    text.setAnchorPoint(TextAnchor::MiddleCenter);

    EXPECT_EQ(ui.hitTest({400, 300}), &front);
    EXPECT_EQ(ui.hitTest({400 + 80, 300}), &middle);
    EXPECT_EQ(ui.hitTest({400 + 150, 300}), &back);
    EXPECT_EQ(ui.hitTest({10, 10}), nullptr);

    auto names = [&] {
        std::vector<std::string> out;
        for (auto& item : ui.drawList()) out.push_back(item.element->object().name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Middle", "Label", "Front"}));

    // Moving an object in depth re-orders at once; equal depths keep the order they were shown in.
    back.transform().setPosition({0.5f, 0.5f, 4});
    EXPECT_EQ(ui.hitTest({400, 300}), &back);
    middle.transform().setPosition({0.5f, 0.5f, 3});
    EXPECT_EQ(names(), (std::vector<std::string>{"Label", "Front", "Middle", "Back"}));
    front.setEnabled(false);
    front.setEnabled(true);  // shown again: now the latest at depth 3
    EXPECT_EQ(names(), (std::vector<std::string>{"Label", "Middle", "Front", "Back"}));

    // Layer masks leave out objects on other layers.
    back.object().setLayer(5);
    EXPECT_EQ(ui.hitTest({400, 300}, ui.screenRect(), ~(1u << 5)), &front);
}

TEST_F(ScreenUITest, ImmediateItemsDrawInFrontForTheCurrentFrameOnly) {
    rt.frame(1.0 / 60);
    image("Panel", {0, 0, 100}, {0, 0, 50, 50});
    ui.drawTexture({10, 10, 20, 20}, "Bar", Color{1, 0, 0, 1});
    ui.drawLabel({0, 0, 100, 30}, "Loading");
    auto list = ui.drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].texture, "Panel");
    EXPECT_EQ(list[1].element, nullptr);
    EXPECT_EQ(list[1].texture, "Bar");
    EXPECT_EQ(list[2].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(list[2].text, "Loading");
    EXPECT_EQ(ui.immediateCount(), 2u);
    rt.frame(1.0 / 60);
    EXPECT_EQ(ui.immediateCount(), 0u);
    EXPECT_EQ(ui.drawList().size(), 1u);
}

/// A canvas that records its calls.
struct RecordingCanvas : OverlayCanvas {
    std::vector<std::string> calls;
    Vec2 screenSize() const override { return {800, 600}; }
    Vec2 textureSize(const std::string&) override { return {0, 0}; }
    void drawQuad(const Rect& r, const std::string& texture, const Color&, const Rect&, float) override {
        calls.push_back("quad " + texture + " " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)));
    }
    void drawText(const Rect&, const std::string& text, const TextStyle& style) override {
        calls.push_back("text " + text + (style.color == Color{0, 0, 0, 1} ? " outline" : ""));
    }
    Vec2 measureText(const std::string&, const TextStyle&, float) override { return {0, 0}; }
    void pushClip(const Rect& r) override {
        calls.push_back("clip " + std::to_string(int(r.x)) + "," + std::to_string(int(r.width)));
    }
    void popClip() override { calls.push_back("unclip"); }
};

TEST_F(ScreenUITest, OverlayPassDrawsBackToFrontWithOutlinesUnderTheirText) {
    screen(800, 600);
    image("Bg", {0, 0, 0}, {0, 0, 800, 600});
    auto& score = rt.scene().createObject("Score");
    score.transform().setPosition({0.5f, 1, 1});
    auto& text = score.addComponent<ScreenText>();
    text.setText("1200");
    text.setOutline(Color{0, 0, 0, 1}, 2);
    image("Coin", {1, 1, 2}, {-40, -40, 32, 32});
    EXPECT_NE(std::find(rt.scene().system<OverlayRegistry>().drawers().begin(),
                        rt.scene().system<OverlayRegistry>().drawers().end(), &ui),
              rt.scene().system<OverlayRegistry>().drawers().end());
    RecordingCanvas canvas;
    rt.scene().system<OverlayRegistry>().drawAll(canvas);
    std::vector<std::string> expected{"quad Bg 0,0"};
    for (int i = 0; i < 8; ++i) expected.push_back("text 1200 outline");
    expected.push_back("text 1200");
    expected.push_back("quad Coin 760,560");
    EXPECT_EQ(canvas.calls, expected);
}

TEST_F(ScreenUITest, ListsSeenThroughTheirOwnCameraLayOutInItsRectangle) {
    screen(800, 600);
    auto& mainCam = rt.scene().createObject("Main");
    auto& cam0 = mainCam.addComponent<Camera>();
    cam0.setCullingMask(~(1 << 8));
    auto& mainLayer = mainCam.addComponent<ScreenUILayer>();
    auto& listCam = rt.scene().createObject("ListCamera");
    auto& cam = listCam.addComponent<Camera>();
    cam.setRect({0.5f, 0, 0.5f, 1});
    cam.setDepth(1);
    cam.setCullingMask(1 << 8);
    auto& layer = listCam.addComponent<ScreenUILayer>();

    auto& title = image("Title", {0, 0, 0}, {0, 0, 100, 50});
    auto& level = image("Level1", {0, 0, 0}, {0, 0, 100, 50});
    level.object().setLayer(8);
    EXPECT_EQ(layer.viewport(), (Rect{400, 0, 400, 600}));
    EXPECT_EQ(layer.hitTest({410, 10}), &level);
    EXPECT_EQ(layer.hitTest({10, 10}), nullptr);  // outside the list camera
    EXPECT_EQ(mainLayer.hitTest({10, 10}), &title);
    EXPECT_EQ(mainLayer.hitTest({410, 10}), nullptr);  // the main camera does not see layer 8

    RecordingCanvas canvas;
    ui.drawOverlay(canvas);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"clip 0,800", "quad Title 0,0", "unclip", "clip 400,400",
                                                      "quad Level1 400,0", "unclip"}));
}

TEST_F(ScreenUITest, ObjectsNoLayerCameraShowsAreDrawnOverTheWholeScreenFirst) {
    screen(800, 600);
    auto& listCam = rt.scene().createObject("ListCamera");
    auto& cam = listCam.addComponent<Camera>();
    cam.setRect({0.5f, 0, 0.5f, 1});
    cam.setCullingMask(1 << 8);
    listCam.addComponent<ScreenUILayer>();
    image("Title", {0, 0, 5}, {0, 0, 100, 50});
    auto& level = image("Level1", {0, 0, 0}, {0, 0, 100, 50});
    level.object().setLayer(8);

    RecordingCanvas canvas;
    ui.drawOverlay(canvas);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"quad Title 0,0", "clip 400,400", "quad Level1 400,0", "unclip"}));
    // Each says where it is drawn, and is hit there.
    EXPECT_EQ(level.pixelRect(), (Rect{400, 0, 100, 50}));
    EXPECT_TRUE(level.hitTest({410, 10}));
    EXPECT_FALSE(level.hitTest({10, 10}));
    EXPECT_EQ(ui.viewportFor(0), (Rect{0, 0, 800, 600}));
}

}  // namespace

// A text's block is measured once and kept; every change that alters its size must be seen, and the block must
// agree with a fresh layout of the same text at every step.
TEST_F(ScreenUITest, TextBlockFollowsEveryChangeOfTextFontSizeAndSpacing) {
    screen(1280, 720);
    auto& o = rt.scene().createObject("Score");
    o.transform().setPosition({0.5f, 0.5f, 0});
    auto& text = o.addComponent<ScreenText>();
    text.setAnchorPoint(TextAnchor::MiddleCenter);
    text.setText("100");
    text.setFontSize(30);
    auto fresh = [&] { return text.layout(ui.screenRect()).rect; };
    auto same = [](Rect a, Rect b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
               std::abs(a.height - b.height) < 1e-3f;
    };
    const Rect first = text.pixelRect();
    EXPECT_TRUE(same(first, fresh()));
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"longer text", [&] { text.setText("100000"); }},
        {"two lines", [&] { text.setText("100000\nBALLS 3"); }},
        {"bigger size", [&] { text.setFontSize(48); }},
        {"wider spacing", [&] { text.style().lineSpacing = 1.5f; }},
        {"another font", [&] { text.setFont("Lobster"); }},
        {"moved anchor", [&] { o.transform().setPosition({0.2f, 0.8f, 0}); }},
        {"other screen", [&] { screen(2340, 1080); }},
    };
    Rect before = first;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const Rect now = text.pixelRect();
        EXPECT_FALSE(same(now, before)) << "the block did not change";
        EXPECT_TRUE(same(now, fresh()));
        before = now;
    }
}
