// Screen slots: strictly sequential screen changes, input off while animating and always back on, one log line
// per screen shown, and bad requests that change nothing.
#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/gui/screen_manager_handler.h"
#include "tests/game/gui/gui_test_fixture.h"

using namespace game;
using game::test::GuiFixture;

namespace {

// Checks how a slot swaps screens: a request turns input off and starts the old screen's exit, and
// the new screen enters only after the old one is gone. Screens are counted across the whole
// scene, so a leftover copy is noticed even when the slot no longer points to it. Log lines tell
// which screens were really shown, and how often. Several tests end screens or slots early or ask
// for bad names, and each then expects input to be on again. A slot needs one frame after its
// creation before it has a screen.
struct GuiScreenSlot : GuiFixture {
    engine::LogCapture log{false};

    ScreenManager& makeSlot(std::vector<std::string> names, const char* objectName = "MainSlot") {
        auto& sm = rt.scene().createObject(objectName).addComponent<ScreenManager>();
        for (auto& n : names) sm._GUIItmManagerArr.push_back({n});
        return sm;
    }
    std::vector<GUIItemsManager*> screens() { return rt.scene().findComponents<GUIItemsManager>(true); }
    bool inputOn() { return rt.input().enabled(); }
    // Returns a count and not a yes or no, so a line logged twice fails as well as a missing one.
    long linesWith(const std::string& text) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    /// Steps until the slot's screen has settled; checks at every frame that at most one screen exists.
    int settle(ScreenManager& sm, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            // A frame runs before the state is read, so success gives at least 1 and callers can
            // tell it from the -1 of a timeout by testing for more than 0.
            frames(1);
            EXPECT_LE(screens().size(), 1u) << "frame " << i;
            if (sm.currentScreen() && sm.currentScreen()->State() == eGUI_ITEMS_MANAGER_STATE::Settled) return i;
        }
        return -1;
    }
};

}  // namespace

TEST_F(GuiScreenSlot, ChangeExitsTheOldScreenBeforeTheNewOneEntersAndInputComesBack) {
    auto& sm = makeSlot({"GuiTestMenu", "GuiTestOther"});
    frames(1);  // the slot starts and shows its first template
    ASSERT_TRUE(sm.currentScreen());
    EXPECT_EQ(sm.currentScreen()->object().name(), "GuiTestMenu(Clone)");
    EXPECT_FALSE(inputOn()) << "input is off while the entry plays";
    ASSERT_GT(settle(sm), 0);
    EXPECT_TRUE(inputOn());

    GUIItemsManager* old = sm.currentScreen();
    sm.LoadScreen("GuiTestOther");
    // Input is off and the old screen is exiting as soon as the call returns. The old pointer is
    // read here, before the next frame, because the screen is destroyed later in the change.
    EXPECT_FALSE(inputOn());
    EXPECT_EQ(old->State(), eGUI_ITEMS_MANAGER_STATE::Exiting);
    bool sawOldGone = false;
    // Between the two screens the slot may have none, so the pointer is tested before its state.
    // The loop is written out here, in place of settle(), to look at the name of the live screen
    // as well.
    for (int i = 0; i < 600 && !(sm.currentScreen() && sm.currentScreen()->State() == eGUI_ITEMS_MANAGER_STATE::Settled); ++i) {
        frames(1);
        auto live = screens();
        ASSERT_LE(live.size(), 1u) << "both screens shown at frame " << i;
        if (!live.empty() && live[0]->object().name() == "GuiTestOther(Clone)") sawOldGone = true;
    }
    EXPECT_TRUE(sawOldGone);
    EXPECT_TRUE(inputOn());
    EXPECT_EQ(linesWith("screen: GuiTestMenu"), 1);
    EXPECT_EQ(linesWith("screen: GuiTestOther"), 1);
}

TEST_F(GuiScreenSlot, OnlyTheLastRequestOfAnExitIsShownAndTheSameNameMakesAFreshCopy) {
    auto& sm = makeSlot({"GuiTestMenu", "GuiTestOther"});
    frames(1);
    ASSERT_GT(settle(sm), 0);
    engine::SceneObject* first = &sm.currentScreen()->object();
    // The token outlives the object, so it can still tell that the first copy is gone when the
    // object's own address may no longer be used.
    auto firstLife = first->lifeToken();
    sm.LoadScreen("GuiTestOther");
    frames(2);
    // Two frames into the exit this replaces the pending GuiTestOther, which therefore never logs
    // a line. GuiTestMenu logs two: the first copy and the fresh one.
    sm.LoadScreen("GuiTestMenu");
    ASSERT_GT(settle(sm), 0);
    EXPECT_FALSE(firstLife->alive);
    EXPECT_EQ(sm.currentScreen()->object().name(), "GuiTestMenu(Clone)");
    EXPECT_EQ(linesWith("screen: GuiTestOther"), 0);
    EXPECT_EQ(linesWith("screen: GuiTestMenu"), 2);
    EXPECT_TRUE(inputOn());
}

TEST_F(GuiScreenSlot, UnknownNamesLogOneLineAndChangeNothing) {
    auto& sm = makeSlot({"GuiTestMenu", "GuiTestOther"});
    frames(1);
    ASSERT_GT(settle(sm), 0);
    GUIItemsManager* showing = sm.currentScreen();
    // Drops the lines of the start-up, so the counts below cover only the requests for the unknown
    // name.
    log.clear();
    sm.LoadScreen("NoSuchScreen");
    frames(5);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("NoSuchScreen"), std::string::npos);
    EXPECT_EQ(sm.currentScreen(), showing);
    EXPECT_TRUE(inputOn());

    // Asked for during an exit, the unknown name still replaces the one to follow: the slot ends up empty.
    sm.LoadScreen("GuiTestOther");
    sm.LoadScreen("NoSuchScreen");
    frames(120);
    EXPECT_EQ(sm.currentScreen(), nullptr);
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(linesWith("NoSuchScreen"), 2);  // one per request
    EXPECT_TRUE(inputOn());
}

TEST_F(GuiScreenSlot, BrokenTemplateIsALoadErrorNamingTheFileAndInputStaysOn) {
    // Added in this test alone and before the slot's first frame, which is when the slot tries to
    // load the template.
    rt.assets().addTemplateDir(STREET_FIXTURES_DIR "/screens/bad");
    auto& sm = makeSlot({"GuiTestBadKind"});
    frames(3);
    EXPECT_EQ(sm.currentScreen(), nullptr);
    // The two counts check that the error names both the file and the item kind it stumbled on,
    // once each.
    EXPECT_EQ(linesWith("GuiTestBadKind.json"), 1);
    EXPECT_EQ(linesWith("GUIItemSlider"), 1);
    EXPECT_TRUE(inputOn());
}

TEST_F(GuiScreenSlot, InterruptedAnimationsGiveInputBack) {
    auto& sm = makeSlot({"GuiTestMenu"});
    frames(2);
    ASSERT_FALSE(inputOn());
    // The entry can no longer report its end, so input must come back without that report.
    rt.scene().destroy(sm.currentScreen()->object());  // gone mid-entry, without a report
    frames(2);
    EXPECT_TRUE(inputOn());

    auto& other = makeSlot({"GuiTestOther"}, "PopupSlot");
    frames(2);
    ASSERT_FALSE(inputOn());
    // Here the slot itself goes while its screen is entering, so it is not there to turn input
    // back on when the entry would have ended.
    rt.scene().destroy(other.object());
    frames(2);
    EXPECT_TRUE(inputOn());
}

TEST_F(GuiScreenSlot, DisabledSlotBringsUpRespondingScreensButKeepsReportingDisabled) {
    auto& sm = makeSlot({"GuiTestMenu", "GuiTestOther"});
    // Before the first frame the slot has no screen, and the call must not leave it marked as
    // disabled for the screen to come.
    sm.DisableInput();  // no screen yet: nothing changes
    EXPECT_TRUE(sm.isInputEnabled());
    frames(1);
    ASSERT_GT(settle(sm), 0);
    sm.DisableInput();
    EXPECT_FALSE(sm.isInputEnabled());
    EXPECT_FALSE(sm.currentScreen()->object().find("PlayButton")->getComponent<GUIItemButton>()->mbRespondsToInput);
    sm.LoadScreen("GuiTestOther");
    ASSERT_GT(settle(sm), 0);
    // The slot's flag and the buttons' own flags part ways here: the new screen's button responds
    // although the slot still reports its input as disabled.
    EXPECT_TRUE(sm.currentScreen()->object().find("OkButton")->getComponent<GUIItemButton>()->mbRespondsToInput);
    EXPECT_FALSE(sm.isInputEnabled());

    auto* handler = SharedScreenManagerHandler::find();
    ASSERT_TRUE(handler);
    // With a single slot in the scene, the count must be exactly 1 after this call.
    handler->AddScreenManager(&sm);
    EXPECT_EQ(handler->_ScreenManagerCount, 1);
}

TEST_F(GuiScreenSlot, ClosingExitsThenRemovesScreenAndSlot) {
    auto& sm = makeSlot({"GuiTestOther"});
    frames(1);
    ASSERT_GT(settle(sm), 0);
    int closed = 0;
    sm.onScreenExitComplete = [&] { ++closed; };
    // Closing destroys the slot, so sm must not be used after the frames below; the token is taken
    // while the object still exists.
    auto slotLife = sm.object().lifeToken();
    sm.closeScreenManager();
    EXPECT_FALSE(inputOn());
    // Two seconds for the exit to play out and for the screen and slot to be removed; the counter
    // then shows that the exit was reported once.
    frames(120);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(slotLife->alive);
    EXPECT_TRUE(screens().empty());
    EXPECT_TRUE(inputOn());
}
