// A screen's entry and exit: taps only once settled and dispatched by exact name with one click, aspect
// adaptation of entering items, and the reports of entry and exit.
#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_item_image.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"
#include "game/gui/screen_manager.h"
#include "tests/game/gui/gui_test_fixture.h"

using namespace game;
using game::test::GuiFixture;

namespace {

// Runs whole screens through entry, settling and exit, and checks what taps, keys and window sizes
// do in each state. Screens come either from the test template shown by a slot, or from code with
// one item whose delay, duration and easing are known, so that frames can be counted. Time moves
// only through frames(), at 60 a second, so 40 frames are about 0.67 s. Completion callbacks count
// up instead of setting a flag, which lets a report made twice fail the test.
struct GuiItemsManagerTest : GuiFixture {
    engine::LogCapture log{false};
    ScreenManager* slot = nullptr;

    // The slot brings up its first screen during the frame run here; before that there is no
    // current screen to dereference. The slot is kept in the fixture for tests that go on to
    // change screens.
    GUIItemsManager& showMenu() {
        slot = &rt.scene().createObject("MainSlot").addComponent<ScreenManager>();
        slot->_GUIItmManagerArr = {{"GuiTestMenu"}};
        frames(1);
        return *slot->currentScreen();
    }
    /// A screen root made in code with one image item.
    GUIItemsManager& screenWithItem(float x, EaseActionType type, engine::SceneObject** itemOut = nullptr) {
        auto& root = rt.scene().createObject("CodeScreen");
        auto& mgr = root.addComponent<GUIItemsManager>();
        auto& item = rt.scene().createObject("Item", &root);
        item.transform().setPosition({x, 0.5f, 1});
        item.addComponent<engine::ScreenImage>().setPixelInset({-10, -10, 20, 20});
        item.addComponent<GUIItemImage>();
        auto& in = item.addComponent<MenuItemEntryAnim>();
        // The end position has the same x and y as the object, so a change in x during a test
        // comes from the aspect adaptation and not from the slide.
        in._EndPos = {x, 0.5f, 0};
        in._actionType = type;
        // With an easing that takes time, the entry ends after 0.25 + 0.5 = 0.75 s, or 45 frames.
        in._InitialStartDelay = 0.25f;
        in._duration = 0.5f;
        item.addComponent<MenuItemExitAnim>();
        if (itemOut) *itemOut = &item;
        return mgr;
    }
};

}  // namespace

TEST_F(GuiItemsManagerTest, TapDuringEntryIsIgnoredAndAfterItIsDispatchedByNameWithOneClick) {
    GUIItemsManager& menu = showMenu();
    int play = 0;
    menu.onTap("PlayButton", [&] { ++play; });
    // Both handlers share one counter, but this one adds 100, so a loose match would show up as
    // 100 or 101 instead of 1.
    menu.onTap("playbutton", [&] { play += 100; });  // names are case-sensitive
    frames(40);  // the button is on its way in
    ASSERT_EQ(menu.State(), eGUI_ITEMS_MANAGER_STATE::Enter);
    tap(centreOf("PlayButton"));
    EXPECT_EQ(play, 0);
    EXPECT_EQ(clicks(), 0);

    // The limit of 300 frames (5 s) turns a screen that never settles into a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 300 && menu.State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    ASSERT_EQ(menu.State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    tap(centreOf("PlayButton"));
    EXPECT_EQ(play, 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(log.contains("----- In Derived class event handle : PlayButton"));

    // A name nobody handles: one line, nothing else (the button still clicks).
    log.clear();
    tap(centreOf("BackButton"));
    EXPECT_EQ(play, 1);
    // One click came from the play button before, so this tap adds exactly one.
    EXPECT_EQ(clicks(), 2);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "------- IN base Class.. GUI item selected : BackButton");
}

TEST_F(GuiItemsManagerTest, PressOnAButtonReleasedElsewhereFiresNothing) {
    GUIItemsManager& menu = showMenu();
    int play = 0;
    menu.onTap("PlayButton", [&] { ++play; });
    for (int i = 0; i < 300 && menu.State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    rt.input().pressTouch(0, centreOf("PlayButton"));
    frames(1);
    // The press lands on the button but the release is in the screen's corner, so neither the
    // callback nor the click sound may follow.
    rt.input().releaseTouch(0, {5, 5});
    frames(1);
    EXPECT_EQ(play, 0);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(GuiItemsManagerTest, EntryOnAWideScreenPullsItemsToTheCentreAndNarrowsThem) {
    resize(1280, 720);  // 16:9: multiplier 0.75
    engine::SceneObject* item = nullptr;
    GUIItemsManager& mgr = screenWithItem(0.9f, EaseActionType::EaseNormal, &item);
    int entered = 0;
    mgr.onEnterCompleteCallBack = [&] { ++entered; };
    frames(1);
    // Authored 0.4 right of the centre, the item stands at 0.5 + 0.4 * 0.75 = 0.8 from the first
    // frame, while its delay still runs.
    EXPECT_NEAR(item->transform().position().x, 0.8f, 1e-5f);
    // Two seconds, well past the 0.75 s entry, so a repeated report would be counted too.
    frames(120);
    EXPECT_EQ(entered, 1);
    EXPECT_NEAR(item->transform().position().x, 0.8f, 1e-5f);
    EXPECT_NEAR(item->transform().localScale().x, 0.75f, 1e-5f);
    EXPECT_NEAR(item->transform().localScale().y, 1.f, 1e-5f);

    // The multiplier is 1 again, so x is 0.5 + 0.4 = 0.9. This holds only if the position is
    // worked out from the authored value; starting from the fitted 0.8 would leave the item there.
    resize(1024, 768);  // back to 4:3: the settled item returns to where it was authored
    frames(1);
    EXPECT_NEAR(item->transform().position().x, 0.9f, 1e-5f);
    EXPECT_NEAR(item->transform().localScale().x, 1.f, 1e-5f);
}

TEST_F(GuiItemsManagerTest, EaseNoneReportsOnTheFrameItsDelayEnds) {
    engine::SceneObject* item = nullptr;
    GUIItemsManager& mgr = screenWithItem(0.5f, EaseActionType::EaseNone, &item);
    int entered = 0;
    mgr.onEnterCompleteCallBack = [&] { ++entered; };
    // This frame is left out of the count below, which measures the delay alone.
    frames(1);  // Init
    int frame = 0;
    while (entered == 0 && frame < 100) {
        frames(1);
        ++frame;
    }
    // The item's 0.5 s duration adds nothing with EaseNone; with it the count would be 45.
    EXPECT_EQ(frame, 15);  // 0.25 s at 60 fps
    EXPECT_EQ(mgr.State(), eGUI_ITEMS_MANAGER_STATE::Settled);
    EXPECT_EQ(item->getComponent<engine::ScreenImage>()->color(), (engine::Color{1, 1, 1, 1}));

    int exited = 0;
    mgr.onExitCompleteCallBack = [&] { ++exited; };
    // The exit is started by setting the state directly, with no slot involved, so the screen
    // stays and its final state can be read afterwards.
    mgr.setState(eGUI_ITEMS_MANAGER_STATE::Exiting);
    frames(200);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(mgr.State(), eGUI_ITEMS_MANAGER_STATE::ExitComplete);
}

TEST_F(GuiItemsManagerTest, ExitDuringEntryCompletesOnce) {
    GUIItemsManager& menu = showMenu();
    // At 0.67 s the panel's 0.5 s are over while the buttons are still entering, so the exit
    // starts with items in different stages and must still report once.
    frames(40);  // the panel (delay 0.1 + 0.4 s) is in, the buttons are not
    int exits = 0;
    menu.onExitCompleteCallBack = [&] { ++exits; };
    menu.setState(eGUI_ITEMS_MANAGER_STATE::Exiting);
    frames(200);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(menu.State(), eGUI_ITEMS_MANAGER_STATE::ExitComplete);
}

TEST_F(GuiItemsManagerTest, BackKeyActsOnlyOnceSettled) {
    GUIItemsManager& menu = showMenu();  // its back key leads to "GuiTestOther"
    slot->_GUIItmManagerArr.push_back({"GuiTestOther"});
    frames(10);
    // The key is held for one frame and released in the next. During entry this leaves the state
    // as it was.
    rt.input().pressKey("Escape");
    frames(1);
    rt.input().releaseKey("Escape");
    frames(1);
    EXPECT_EQ(menu.State(), eGUI_ITEMS_MANAGER_STATE::Enter);
    for (int i = 0; i < 300 && menu.State() != eGUI_ITEMS_MANAGER_STATE::Settled; ++i) frames(1);
    rt.input().pressKey("Escape");
    frames(1);
    rt.input().releaseKey("Escape");
    frames(1);
    EXPECT_EQ(menu.State(), eGUI_ITEMS_MANAGER_STATE::Exiting);
    frames(120);
    // The slot is asked for its screen again because the exit has replaced the one that menu
    // refers to.
    ASSERT_TRUE(slot->currentScreen());
    EXPECT_EQ(slot->currentScreen()->object().name(), "GuiTestOther(Clone)");
}
