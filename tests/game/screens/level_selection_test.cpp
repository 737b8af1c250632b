// The way from the level selection to a started level, by taps: the pack tabs over their lists or the
// locked-pack screen, buying a pack, paging through a list, the level-loading screen with its power-ups and
// price, and back again.
#include "screens_fixture.h"

#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/scroll_and_paging.h"
#include "game/screens/level_sel_screen_manager.h"

namespace {

// Starts the game directly on the level selection and walks through it with simulated touches. The
// screen sits in the main slot, while the pack lists and the locked-pack screen change inside a
// slot of its own. List items are seen through a separate camera, so they are tapped with
// listCentre and tapAt, and ordinary buttons with tap. After each change the tests let the screens
// settle before they look at names, texts or button states.
class LevelSelection : public screens_test::Screens {
protected:
    /// Opens the level selection at start; `before` runs first (the store and the street as it finds them).
    void open(const std::function<void()>& before = {}) {
        // The callback runs before the first frame, so the chosen screen and whatever the test
        // prepares are in place when the components start.
        build(0, false, [&] {
            rt->context().options.screen = "LevelSelectionScreen";
            if (before) before();
        });
        ASSERT_TRUE(waitFor("LevelSelectionScreen"));
        // waitFor watches only the main slot, so the sub-screen gets another 1.5 s to come in.
        settle();
    }
    game::LevelSelScreenManager* selection() const {
        engine::SceneObject* o = gui->LevelSelectionScreen.get();
        return o ? o->getComponent<game::LevelSelScreenManager>() : nullptr;
    }
    game::ScreenManager* subSlot() const { return selection() ? selection()->subScreenSlot() : nullptr; }
    /// The sub-screen slot's screen, "" while none.
    std::string sub() const {
        game::ScreenManager* s = subSlot();
        return s && s->currentScreen() ? s->currentScreen()->object().name() : std::string();
    }
    /// Runs until every screen showing has come in.
    void settle() { run(1.5); }
    /// An item of a list, seen through the list's camera.
    engine::Vec2 listCentre(const std::string& item) const {
        // The item's rectangle has to be computed with the list camera's own viewport; the
        // fixture's centreOf does not take that camera into account. The result is (-1, -1) when
        // the list, its camera or the item is not there.
        engine::SceneObject* list = gui->PackSelectionScreen.get();
        auto* scroller = list ? list->getComponent<game::ScrollAndPaging>() : nullptr;
        engine::SceneObject* o = rt->scene().find(item);
        if (!scroller || !scroller->mViewCamera || !o) return {-1, -1};
        return o->getComponent<engine::ScreenImage>()->pixelRect(scroller->mViewCamera->pixelRect()).center();
    }
    void tapAt(engine::Vec2 p) {
        rt->input().pressTouch(0, p);
        frames(1);
        rt->input().releaseTouch(0, p);
        frames(2);
    }
    bool disabled(const std::string& button) const {
        engine::SceneObject* o = rt->scene().find(button);
        // A button that is not in the scene counts as not disabled.
        return o && o->getComponent<game::GUIItemButton>()->mbDisabled;
    }
    // Writes the balance straight to the store, past the wallet component. The tests run a frame
    // before the next tap so that the game works with the new amount.
    void setCoins(int coins) { rt->context().store->setInt("TotalCoin", coins); }
    int coins() const { return rt->context().store->getInt("TotalCoin"); }
};

TEST_F(LevelSelection, AfterARestartItOpensOnTheFurthestOpenPackWithTheStarsWon) {
    open([&] {
        device->firstTime = 1;  // a later launch: progress comes from the store
        // The keys count from 0: levels 1 to 6 get three stars and levels 7 to 10 get two, 26 in
        // all.
        for (int i = 0; i < 10; ++i) rt->context().store->setInt("_LevelsDetails.StarAchieved" + std::to_string(i), i < 6 ? 3 : 2);
    });
    // Tabs count from 0, so 1 is the second pack. The tab of the pack on show is disabled and the
    // others stay tappable.
    EXPECT_EQ(selection()->selectedTab(), 1);
    EXPECT_EQ(sub(), "Scene1Pack2SubScreen(Clone)");
    EXPECT_TRUE(disabled("Pack2Tab"));
    EXPECT_FALSE(disabled("Pack1Tab"));
    tap("Pack1Tab");
    settle();
    ASSERT_EQ(sub(), "Scene1Pack1SubScreen(Clone)");
    auto starsOf = [&](const std::string& item) {
        return rt->scene().find(item)->getComponent<engine::ScreenImage>()->texture();
    };
    EXPECT_EQ(starsOf("Level1Stars"), "Star3Achieved");
    // Level 8 is stored under index 7, the second of the two-star entries.
    EXPECT_EQ(starsOf("Level8Stars"), "Star2Achieved");
    EXPECT_EQ(textOf("Level1Objective"), gui->getObjectiveforPackSelection(1));
}

TEST_F(LevelSelection, ALockedPackSaysWhatOpensItAndSellsItForExactlyItsPrice) {
    open([&] { gm->_eCOUNTRY = game::COUNTRY::WI; });
    EXPECT_EQ(textOf("StreetNameText"), "WEST INDIES");
    EXPECT_EQ(sub(), "Scene2Pack1SubScreen(Clone)");
    tap("Pack2Tab");
    settle();
    ASSERT_EQ(sub(), "PackLockedScreen(Clone)");
    // Each country has three packs, so the second pack of the second country is index 3 + 1 = 4.
    // Being a reference, it shows the lock state as it changes below.
    const game::PackDetails& pack = gui->catalogue()._PackDetails[4];
    EXPECT_EQ(textOf("PackRequirementText"), "Requires " + std::to_string(pack._StarsNeededInPrevLevel) + " Stars in Pack1");
    EXPECT_EQ(textOf("CoinRequirementText"), "Unlock Price : " + std::to_string(pack._CoinsRequiredForUnlocking));

    setCoins(pack._CoinsRequiredForUnlocking - 1);  // one short: refused, nothing taken
    frames(1);
    tap("UnlockButton");
    settle();
    EXPECT_EQ(coins(), pack._CoinsRequiredForUnlocking - 1);
    EXPECT_EQ(sub(), "PackLockedScreen(Clone)");
    EXPECT_EQ(pack._PackLockState, game::ePackLockState::Locked);

    // Exactly the price is enough, and it leaves 0 coins.
    setCoins(pack._CoinsRequiredForUnlocking);
    frames(1);
    tap("UnlockButton");
    settle();
    EXPECT_EQ(coins(), 0);
    // The purchase replaces the locked-pack screen with the pack's own list, without another tap
    // on the tab.
    EXPECT_EQ(sub(), "Scene2Pack2SubScreen(Clone)");
    EXPECT_TRUE(disabled("Pack2Tab"));
    EXPECT_EQ(rt->context().store->getInt(pack._PlayerPrefForStoring), 1);
}

TEST_F(LevelSelection, ADragTurnsTheListsPageAndALevelOpensItsLoadingScreen) {
    open();
    ASSERT_EQ(sub(), "Scene1Pack1SubScreen(Clone)");
    const engine::Vec2 first = listCentre("Level1Button");
    rt->input().pressTouch(0, first);
    frames(1);
    // Five steps of 30 pixels to the left move the finger 150 pixels in all. It goes down on the
    // button of level 1, so a drag mistaken for a tap would open that level.
    for (int i = 1; i <= 5; ++i) {
        rt->input().moveTouch(0, first - engine::Vec2{30.f * i, 0});
        frames(1);
    }
    rt->input().releaseTouch(0, first - engine::Vec2{150, 0});
    frames(2);
    EXPECT_EQ(showing(), "LevelSelectionScreen(Clone)");  // a drag is not a tap
    EXPECT_EQ(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    // The page gets half a second to come to rest before a button on it is located.
    run(0.5);
    EXPECT_EQ(gui->PackSelectionScreen->getComponent<game::ScrollAndPaging>()->miCurPage, 2);
    // The position is looked up only now, because turning the page has moved the items under the
    // list's camera.
    tapAt(listCentre("Level7Button"));
    settle();
    ASSERT_NE(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    EXPECT_EQ(gui->LevelIndexStatus(), 7);
    EXPECT_EQ(textOf("LevelIndexText"), "Level " + std::to_string(gui->getLevelIndexToShowinLevelSelection()));
    EXPECT_FALSE(gui->LevelSelectionScreen->activeSelf());  // hidden under the loading screen
    tap("BackButton");
    settle();
    EXPECT_EQ(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    EXPECT_TRUE(gui->LevelSelectionScreen->activeSelf());
    // Both the screen and its list have to be active again, or the player would return to an empty
    // selection.
    EXPECT_TRUE(gui->PackSelectionScreen->activeSelf());
}

TEST_F(LevelSelection, PowerUpsCostTenCoinsUntilThePurchasesRunOutAndPlayCharges) {
    open();
    game::LevelsDetails& l = level(2);
    // One purchase is left and none is held, so a single successful tap takes the count from 0 to
    // 1 and uses up the offer. This is set before the loading screen opens.
    l.BombPowerUpToAdd = 1;
    l.BombPowerUp = 0;
    tapAt(listCentre("Level2Button"));
    settle();
    ASSERT_NE(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    setCoins(9);
    frames(1);
    tap("BombPowerUpButton");
    // With 9 coins the tap is refused: the balance and the count stay as they were, and the button
    // stays enabled because the purchase is still on offer.
    EXPECT_EQ(coins(), 9);
    EXPECT_EQ(gui->CurrentBombPowerUpCount(), 0);
    EXPECT_FALSE(disabled("BombPowerUpButton"));
    // The pop-up lies over the loading screen, so it is closed before the button is tapped again.
    dismissNotEnoughCoins();
    setCoins(10);
    frames(1);
    tap("BombPowerUpButton");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(gui->CurrentBombPowerUpCount(), 1);
    EXPECT_EQ(textOf("BombPowerUpAvailableText"), "1");
    EXPECT_TRUE(disabled("BombPowerUpButton"));  // that was the last one

    const int price = gui->GetPlayCoinRequired();
    // Five coins above the price, so the 5 left over shows that Play takes the price once and no
    // more.
    setCoins(price + 5);
    frames(1);
    tap("PlayButton");
    EXPECT_EQ(coins(), 5);
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_EQ(gui->miCurrentLevel(), 2);
    // Starting the level destroys the selection screen, and the controller's reference then reads
    // as null.
    EXPECT_EQ(gui->LevelSelectionScreen.get(), nullptr);
}

TEST_F(LevelSelection, TheBackKeyClosesTheLevelLoadingScreenFirstThenLeaves) {
    open();
    tapAt(listCentre("Level1Button"));
    settle();
    ASSERT_NE(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    // A full press and release, so that the second call counts as a new key press.
    auto back = [&] {
        rt->input().pressKey("Escape");
        frames(1);
        rt->input().releaseKey("Escape");
        frames(1);
    };
    back();
    settle();
    EXPECT_EQ(rt->scene().find("LevelLoadingScreen(Clone)"), nullptr);
    // The loading screen was closed on its own; the main slot still holds the selection, which is
    // active again.
    EXPECT_EQ(showing(), "LevelSelectionScreen(Clone)");
    EXPECT_TRUE(gui->LevelSelectionScreen->activeSelf());
    back();
    run(2);
    EXPECT_NE(showing(), "LevelSelectionScreen(Clone)");
}

TEST_F(LevelSelection, TheBackButtonLeavesForTheMenu) {
    open();
    tap("BackButtonFromLevLod");
    run(2);
    EXPECT_NE(showing(), "LevelSelectionScreen(Clone)");
    // The sub-screen slot is an object of its own in the scene, so it is checked separately that
    // it goes with the screen.
    EXPECT_EQ(rt->scene().find("LevelSelectionSubScreenSlot(Clone)"), nullptr);
}

}  // namespace
