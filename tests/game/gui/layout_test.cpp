// Fitting the 735 x 550 reference to screens of every shape, and items that follow a live resize.
#include "engine/scene/scene.h"
#include "game/gui/gui_item_image.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/layout_math.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/screen_manager.h"
#include "tests/game/gui/gui_test_fixture.h"

using namespace game;
using game::test::GuiFixture;

namespace {

struct FitCase {
    const char* name;
    float w, h;
    float ratio;
    bool tooWide;
    engine::Rect rect;
    float multiplier;
    float multiplierY = 1.f;
};

class GuiLayoutFit : public ::testing::TestWithParam<FitCase> {};

}  // namespace

TEST_P(GuiLayoutFit, RatioViewportAndAspectMultiplier) {
    const FitCase c = GetParam();
    ViewportFit fit = fitReference(c.w, c.h);
    EXPECT_NEAR(fit.ratio, c.ratio, 1e-3f);
    EXPECT_EQ(fit.isTooWide, c.tooWide);
    EXPECT_NEAR(fit.rect.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(fit.rect.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(fit.rect.width, c.rect.width, 1e-3f);
    EXPECT_NEAR(fit.rect.height, c.rect.height, 1e-3f);
    EXPECT_NEAR(aspectFit(c.w, c.h).x, c.multiplier, 1e-4f);
    EXPECT_NEAR(aspectFit(c.w, c.h).y, c.multiplierY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Gui, GuiLayoutFit,
    ::testing::Values(FitCase{"reference", 735, 550, 1.f, false, {0, 0, 1, 1}, 0.99773f},
                      FitCase{"4:3", 1024, 768, 1.39320f, false, {0, 0.00109f, 1, 0.99782f}, 1.f},
                      FitCase{"16:9", 1280, 720, 1.30909f, true, {0.12411f, 0, 0.75178f, 1}, 0.75f},
                      FitCase{"19.5:9", 2340, 1080, 1.96364f, true, {0.19160f, 0, 0.61678f, 1}, 0.61538f},
                      // Held upright the width decides, and the arrangement is pulled in from above and below.
                      FitCase{"5:4", 1280, 1024, 1.74150f, false, {0, 0.03231f, 1, 0.93537f}, 1.f, 0.9375f},
                      FitCase{"phone upright", 390, 844, 0.53061f, false, {0, 0.32711f, 1, 0.34578f}, 1.f, 0.34656f},
                      FitCase{"19.5:9 upright", 1080, 2340, 1.46939f, false, {0, 0.32732f, 1, 0.34537f}, 1.f, 0.34615f}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct GuiLayoutLive : GuiFixture {
    GuiLayoutLive() : GuiFixture(1280, 720) {}
};

TEST_F(GuiLayoutLive, SettledItemsFollowAWindowResize) {
    auto& sm = rt.scene().createObject("MainSlot").addComponent<ScreenManager>();
    sm._GUIItmManagerArr = {{"GuiTestMenu"}};
    frames(1);
    for (int i = 0; i < 300 && sm.currentScreen()->State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    engine::SceneObject* play = rt.scene().find("PlayButton");
    ASSERT_TRUE(play);
    auto* img = play->getComponent<engine::ScreenImage>();
    // Authored: inset (-80, -26, 160, 52) reference pixels at viewport x 0.5.
    const float r169 = 720.f / 550.f;
    EXPECT_NEAR(img->pixelInset().width, 160 * r169, 1e-3f);
    EXPECT_NEAR(img->pixelInset().x, -80 * r169, 1e-3f);
    EXPECT_NEAR(play->transform().localScale().x, 0.75f, 1e-5f);
    engine::SceneObject* panel = rt.scene().find("Panel");
    const float panelX = panel->transform().position().x;

    resize(2340, 1080);  // a phone at 19.5:9
    frames(1);
    const float r195 = 1080.f / 550.f;
    EXPECT_NEAR(img->pixelInset().width, 160 * r195, 1e-3f);
    EXPECT_NEAR(play->transform().localScale().x, 0.61538f, 1e-4f);
    EXPECT_NEAR(panelX, 0.5f, 1e-6f);  // on the centre line nothing moves
    EXPECT_NEAR(img->pixelRect().center().x, 2340 * 0.5f, 0.5f);

    resize(1024, 768);
    frames(1);
    EXPECT_NEAR(img->pixelInset().height, 52 * 1024.f / 735.f, 1e-3f);  // letterboxed: width decides
    EXPECT_NEAR(play->transform().localScale().x, 1.f, 1e-4f);
}

struct GuiLayoutUpright : GuiFixture {
    GuiLayoutUpright() : GuiFixture(540, 1170) {}
    /// The test menu shown in a main slot (two frames run), with its title and back button.
    ScreenManager& showMenu(engine::SceneObject*& title, engine::SceneObject*& back) {
        auto& sm = rt.scene().createObject("MainSlot").addComponent<ScreenManager>();
        sm._GUIItmManagerArr = {{"GuiTestMenu"}};
        frames(2);
        title = rt.scene().find("Title");
        back = rt.scene().find("BackButton");
        return sm;
    }
};

// On a phone held upright the 4:3 arrangement is fitted by its width: items keep their places across it and are
// pulled towards the middle from above and below, so nothing authored on the screen falls off it; an item that
// slides in from beyond the top still starts beyond it; turned to landscape, everything is where it is there.
TEST_F(GuiLayoutUpright, ItemsStayOnTheScreenAndFollowARotation) {
    engine::SceneObject *title = nullptr, *back = nullptr;
    ScreenManager& sm = showMenu(title, back);
    ASSERT_TRUE(title && back);
    const float m = (540.f / 1170.f) / 1.3333334f;
    EXPECT_GT(title->transform().position().y, 1.f);  // authored at 1.2, entering to 0.72
    for (int i = 0; i < 300 && sm.currentScreen()->State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    EXPECT_NEAR(title->transform().position().y, 0.5f + (0.72f - 0.5f) * m, 1e-4f);
    EXPECT_NEAR(back->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(back->transform().position().y, 0.5f + (0.3f - 0.5f) * m, 1e-4f);
    EXPECT_NEAR(back->transform().localScale().x, 1.f, 1e-5f);
    const engine::Rect r = back->getComponent<engine::ScreenImage>()->pixelRect();
    EXPECT_GE(r.x, 0.f);
    EXPECT_LE(r.x + r.width, 540.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.y + r.height, 1170.f);
    EXPECT_NEAR(r.width, 120.f * 540.f / 735.f, 0.5f);  // the width decides the size

    resize(1280, 720);
    frames(1);
    EXPECT_NEAR(title->transform().position().y, 0.72f, 1e-4f);
    EXPECT_NEAR(back->transform().position().y, 0.3f, 1e-4f);
    EXPECT_NEAR(back->transform().localScale().x, 0.75f, 1e-5f);
    resize(540, 1170);
    frames(1);
    EXPECT_NEAR(title->transform().position().y, 0.5f + (0.72f - 0.5f) * m, 1e-4f);
}

// Items kept to an edge follow it on a phone held upright: a bar at the top of the arrangement stands at the
// top of the screen, a button at the bottom at the bottom (their distance from it in proportion), while the rest
// stays in the band across the middle; on landscape screens nothing changes.
TEST_F(GuiLayoutUpright, ItemsKeptToAnEdgeFollowIt) {
    engine::SceneObject *title = nullptr, *back = nullptr;
    ScreenManager& sm = showMenu(title, back);
    ASSERT_TRUE(title && back);
    resize(1280, 720);
    for (int i = 0; i < 300 && sm.currentScreen()->State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    title->getComponent<MenuItemEntryAnim>()->_KeepToEdge = ScreenEdge::Top;
    back->getComponent<MenuItemEntryAnim>()->_KeepToEdge = ScreenEdge::Bottom;
    frames(1);
    EXPECT_NEAR(title->transform().position().y, 0.72f, 1e-6f);
    EXPECT_NEAR(back->transform().position().y, 0.3f, 1e-6f);

    const float m = (540.f / 1170.f) / 1.3333334f;
    resize(540, 1170);
    frames(1);
    EXPECT_NEAR(title->transform().position().y, 1.f - (1.f - 0.72f) * m, 1e-4f);
    EXPECT_NEAR(back->transform().position().y, 0.3f * m, 1e-4f);
    EXPECT_NEAR(back->transform().position().x, 0.5f, 1e-5f) << "across the screen nothing moves";
    resize(1280, 720);
    frames(1);
    EXPECT_NEAR(title->transform().position().y, 0.72f, 1e-4f);
    EXPECT_NEAR(back->transform().position().y, 0.3f, 1e-4f);

    struct Case {
        float y, m;
        ScreenEdge edge;
        float expected;
    };
    for (const Case& c : {Case{0.9f, 0.5f, ScreenEdge::Top, 0.95f}, Case{0.1f, 0.5f, ScreenEdge::Bottom, 0.05f},
                          Case{0.9f, 0.5f, ScreenEdge::None, 0.7f}, Case{0.93f, 1.f, ScreenEdge::Top, 0.93f},
                          Case{0.93f, 0.9999999f, ScreenEdge::Top, alignedY(0.93f, 0.9999999f)}})
        EXPECT_EQ(edgeAlignedY(c.y, c.m, c.edge), c.expected) << c.y << " " << c.m << " " << static_cast<int>(c.edge);
}

// A dimming layer authored to overfill the reference screen still covers the whole screen held upright, where
// the width alone would leave it short above and below; a panel smaller than the reference keeps its size.
TEST_F(GuiLayoutUpright, BackdropsKeepCoveringTheScreen) {
    auto image = [&](const char* name, engine::Rect inset) -> engine::ScreenImage& {
        auto& o = rt.scene().createObject(name);
        o.transform().setPosition({0.5f, 0.5f, 1});
        auto& img = o.addComponent<engine::ScreenImage>();
        img.setPixelInset(inset);
        o.addComponent<GUIItemImage>();
        return img;
    };
    auto& dim = image("Dim", {-900, -550, 1800, 1100});
    auto& panel = image("Panel", {-200, -150, 400, 300});
    frames(2);
    const engine::Rect d = dim.pixelRect();
    EXPECT_LE(d.x, 0.f);
    EXPECT_LE(d.y, 0.f);
    EXPECT_GE(d.x + d.width, 540.f);
    EXPECT_GE(d.y + d.height, 1170.f);
    EXPECT_NEAR(d.width / d.height, 1800.f / 1100.f, 1e-3f);  // grown evenly
    EXPECT_NEAR(panel.pixelRect().width, 400.f * 540.f / 735.f, 0.5f);

    resize(1280, 720);  // landscape: the ratio alone covers it
    frames(1);
    EXPECT_NEAR(dim.pixelRect().width, 1800.f * 720.f / 550.f, 0.5f);
}

TEST_F(GuiLayoutLive, ScaleAnimationsShowInTheDrawnRectangle) {
    auto& sm = rt.scene().createObject("MainSlot").addComponent<ScreenManager>();
    sm._GUIItmManagerArr = {{"GuiTestMenu"}};
    frames(2);
    // The panel pops in from scale 0.2 (authored 400 x 300 reference pixels); the narrowing of its scale x on
    // this 16:9 screen is not drawn, so it keeps its aspect.
    auto* panel = rt.scene().find("Panel")->getComponent<engine::ScreenImage>();
    const float r = 720.f / 550.f;
    EXPECT_NEAR(panel->pixelInset().width, 400 * r * 0.2f, 0.5f);
    EXPECT_NEAR(panel->pixelInset().height, 300 * r * 0.2f, 0.5f);
    for (int i = 0; i < 300 && sm.currentScreen()->State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    EXPECT_NEAR(panel->pixelInset().width, 400 * r, 1e-2f);
    EXPECT_NEAR(panel->pixelInset().height, 300 * r, 1e-2f);
}

TEST_F(GuiLayoutLive, ItemsKeepTheirInsetsWithoutAViewportRatio) {
    rt.scene().destroy(*rt.scene().find("Main Camera"));
    frames(1);
    auto& sm = rt.scene().createObject("MainSlot").addComponent<ScreenManager>();
    sm._GUIItmManagerArr = {{"GuiTestOther"}};
    frames(60);
    engine::SceneObject* ok = rt.scene().find("OkButton");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getComponent<engine::ScreenImage>()->pixelInset(), (engine::Rect{-60, -22, 120, 44}));
}
