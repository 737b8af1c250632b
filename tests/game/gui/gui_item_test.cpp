// Buttons and toggles on their own: disabled buttons, toggle states, step buttons and stored state names.
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_toggle_button.h"
#include "game/gui/screen_checks.h"
#include "tests/game/gui/gui_test_fixture.h"

using namespace game;
using game::test::GuiFixture;

namespace {

// Drives buttons and toggles one at a time in the fixture's headless scene, with no items manager
// above them. The helpers place an image at a viewport point, and the tests tap that same point
// converted to pixels, then read back the texture name, selected index, object name or stored
// string. A toggle's state names and storage key have to be set before the first frame, because
// the tests expect its starting state right after it. The last test needs no scene objects: it
// runs the screen checks over broken templates with its own runtime.
struct GuiItemTest : GuiFixture {
    engine::SceneObject& imageObject(const char* name, engine::Vec2 at) {
        auto& o = rt.scene().createObject(name);
        o.transform().setPosition({at.x, at.y, 1});
        // The inset starts at minus half its size, so the image is centred on the object's
        // position and a tap there hits it.
        o.addComponent<engine::ScreenImage>().setPixelInset({-30, -20, 60, 40});
        return o;
    }
    GUIItemButton& button(const char* name, engine::Vec2 at) {
        auto& b = imageObject(name, at).addComponent<GUIItemButton>();
        b._texNormalState = "normal";
        b._texSelectedState = "pressed";
        b._texDisabledState = "disabled";
        return b;
    }
    // Taps are given in pixels: viewport (0.3, 0.3) on the 1024 x 768 screen is (307.2, 230.4).
    engine::Vec2 pixel(engine::Vec2 viewport) {
        return {viewport.x * rt.context().screen.width, viewport.y * rt.context().screen.height};
    }
};

}  // namespace

TEST_F(GuiItemTest, ButtonWithoutManagerCallsItsCallBackUnlessDisabledOrBlocked) {
    auto& b = button("Solo", {0.3f, 0.3f});
    int calls = 0;
    b._CallBack = [&] { ++calls; };
    frames(1);
    tap(pixel({0.3f, 0.3f}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks(), 1);

    b.setDisabled(true);
    EXPECT_EQ(b.object().getComponent<engine::ScreenImage>()->texture(), "disabled");
    // A full press and release must not swap in the pressed or normal texture. The counters are
    // read at the end of the test, still 1 after this tap and the blocked press below.
    tap(pixel({0.3f, 0.3f}));
    EXPECT_EQ(b.object().getComponent<engine::ScreenImage>()->texture(), "disabled");
    b.setDisabled(false);
    b.setRespondToInput(false);
    // Pressed by hand instead of through tap(), so the texture can be read while the finger is
    // still down: a blocked button does not show "pressed".
    rt.input().pressTouch(0, pixel({0.3f, 0.3f}));
    frames(1);
    EXPECT_EQ(b.object().getComponent<engine::ScreenImage>()->texture(), "normal");
    rt.input().releaseTouch(0, pixel({0.3f, 0.3f}));
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(GuiItemTest, ToggleWithLimitedIndexDisablesItsStepButtonsAtTheEnds) {
    auto& prev = button("Prev", {0.2f, 0.5f});
    auto& next = button("Next", {0.8f, 0.5f});
    auto& t = imageObject("Level", {0.5f, 0.5f}).addComponent<GUIToggleButton>();
    t._TextureForState = {"easy", "medium", "hard"};
    t._StateNames = {"Easy", "Medium", "Hard"};
    t._toggleNextButton = &next.object();
    t._togglePreviousButton = &prev.object();
    t._StorageKey = "TestDifficulty";
    frames(1);
    EXPECT_EQ(t.object().name(), "Easy");
    EXPECT_TRUE(prev.mbDisabled);
    EXPECT_FALSE(next.mbDisabled);
    // Two steps take the index from 0 to 2, the last of three states, which disables the next
    // button and enables the previous one.
    tap(pixel({0.8f, 0.5f}));
    tap(pixel({0.8f, 0.5f}));
    EXPECT_EQ(t.miCurrentSelectionIndex, 2);
    EXPECT_EQ(t.object().name(), "Hard");
    EXPECT_TRUE(next.mbDisabled);
    EXPECT_FALSE(prev.mbDisabled);
    EXPECT_EQ(rt.store().getString("TestDifficulty", ""), "Hard");
    tap(pixel({0.8f, 0.5f}));  // disabled now
    EXPECT_EQ(t.miCurrentSelectionIndex, 2);
    // A tap on the toggle itself wraps around.
    tap(pixel({0.5f, 0.5f}));
    EXPECT_EQ(t.miCurrentSelectionIndex, 0);
    EXPECT_EQ(t.object().getComponent<engine::ScreenImage>()->texture(), "easy");
}

TEST_F(GuiItemTest, ToggleRestoresAStoredNameAndIgnoresAnUnknownOne) {
    for (const char* stored : {"Medium", "Impossible"}) {
        // Stored before the toggle exists, so its first frame finds the name: "Medium" gives index
        // 1, "Impossible" matches no state and gives 0.
        rt.store().setString("TestDifficulty", stored);
        auto& t = imageObject("Level", {0.5f, 0.5f}).addComponent<GUIToggleButton>();
        t._TextureForState = {"easy", "medium", "hard"};
        t._StateNames = {"Easy", "Medium", "Hard"};
        t._StorageKey = "TestDifficulty";
        frames(1);
        EXPECT_EQ(t.miCurrentSelectionIndex, std::string(stored) == "Medium" ? 1 : 0) << stored;
        // Removed so that the next pass does not have two toggles at one place with one key.
        rt.scene().destroy(t.object());
        frames(1);
    }
}

TEST(GuiScreenChecks, ScreensWithoutAnimationsOrWithNegativeTimesAreReported) {
    engine::Runtime rt{engine::RuntimeConfig{}};
    rt.assets().addTemplateDir(STREET_FIXTURES_DIR "/screens/bad");
    engine::AssetProblems problems;
    checkScreens(rt.assets(), problems);
    // Matches the path exactly but the problem only by a part of its text, so rewording a report
    // does not break the test.
    auto has = [&](const std::string& path, const std::string& text) {
        for (auto& p : problems)
            if (p.file.find("GuiTestBadTiming.json") != std::string::npos && p.path == path &&
                p.problem.find(text) != std::string::npos)
                return true;
        return false;
    };
    // Path indices count from zero: this is the third component of the first child. The missing
    // animation below is reported on the child itself.
    EXPECT_TRUE(has("/children/0/components/2/_duration", "negative"));
    EXPECT_TRUE(has("/children/1", "MenuItemExitAnim"));
}
