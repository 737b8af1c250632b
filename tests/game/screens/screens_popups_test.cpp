// The pieces of the round's screens that follow rules: the objective pop-up's progress line, the lost
// screen's tip by progress, the won screen's Next button at the end of a pack, the power-up buttons and their
// pop-up, and the time mode's end with its more-time packs.
#include "game/actions/action_sequence.h"
#include "game/gui/gui_item_button.h"
#include "game/screens/level_completed_screen_fail.h"
#include "game/screens/objective_popup_gui_items_manager.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

// Checks how scores, stock, time and coins turn into what the player sees and may tap. The
// formatting and tip rules are called directly with boundary values, while the other tests build a
// game and step its frames themselves. Those that play a round set up the level or clock in the
// callback given to build, wait for each screen by name, tap its buttons, then compare texts,
// button flags and game state. Waiting before tapping matters because buttons and texts are looked
// up by name in the scene.
TEST(ScreensRules, ProgressLineAndTipBands) {
    using game::ObjectivePopupGUIItemsManager;
    // The value is clamped to 0..100 and its fraction is cut off, not rounded: 42.9 shows as 42%.
    EXPECT_EQ(ObjectivePopupGUIItemsManager::progressText(137.6f), "Progress  :  100%");
    EXPECT_EQ(ObjectivePopupGUIItemsManager::progressText(-3.f), "Progress  :  0%");
    EXPECT_EQ(ObjectivePopupGUIItemsManager::progressText(42.9f), "Progress  :  42%");
    struct Band {
        float progress;
        int tip;
    };
    // Each band of ten includes its upper end: 10 still gives tip 0, 10.5 and 20 give tip 1, and
    // 90 gives tip 8. Negative progress falls into the first band, and above 90 the answer is -1,
    // so a caller must check before using it as an index.
    for (Band b : {Band{-5, 0}, Band{0, 0}, Band{10, 0}, Band{10.5f, 1}, Band{20, 1}, Band{55, 5}, Band{90, 8},
                   Band{90.1f, -1}, Band{95, -1}})
        EXPECT_EQ(game::LevelCompletedScreenFail::tipIndexFor(b.progress), b.tip) << b.progress;
    // Seven significant digits are kept and trailing zeros dropped, so a third of 100 has five
    // decimals and 37.5 has one.
    EXPECT_EQ(game::LevelCompletedScreenFail::progressNumber(100.f / 3.f), "33.33333");
    EXPECT_EQ(game::LevelCompletedScreenFail::progressNumber(37.5f), "37.5");
}

namespace {

struct ScreensRound : Screens {
    // Starts a score level and returns with its HUD up. The level has two balls, a target of 100,
    // the given number of bombs and no splitters.
    void oneBallLevel(int n, int bombs = 0) {
        build(n, false, [&, n, bombs] {
            game::LevelsDetails& l = level(n);
            l.eLevelTypeTarget = game::eLevelType::Scorebased;
            l.ScoreToAchieveLevel = 100;
            l.BallsAvailable = 2;
            l.BombPowerUp = bombs;
            l.SplitterPowerUp = 0;
        });
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    }
    // Gives null when the object is not in the scene or carries no button. The lookup is repeated
    // on each call, so no pointer is held across a change of screen.
    game::GUIItemButton* button(const char* name) const {
        engine::SceneObject* o = rt->scene().find(name);
        return o ? o->getComponent<game::GUIItemButton>() : nullptr;
    }
};

}  // namespace

TEST_F(ScreensRound, TheLastLevelOfAPackHasNoNextButton) {
    for (auto [levelNumber, nextShown] : {std::pair{20, false}, std::pair{21, true}}) {
        SCOPED_TRACE(levelNumber);
        oneBallLevel(levelNumber);
        run(1.2);
        // 500 is well past the target of 100, so the level is won without depending on what the
        // batsman hits.
        gm->scoreStatus(500);
        ASSERT_TRUE(waitFor("LevelCompletedScreenSucess", 20));
        // Both objects must be found even on level 20, where they are hidden; only
        // activeInHierarchy tells whether the player sees them.
        engine::SceneObject* next = rt->scene().find("NextButton");
        engine::SceneObject* caption = rt->scene().find("NextText");
        ASSERT_TRUE(next && caption);
        EXPECT_EQ(next->activeInHierarchy(), nextShown);
        EXPECT_EQ(caption->activeInHierarchy(), nextShown);
        EXPECT_TRUE(rt->scene().find("HomeButton")->activeInHierarchy());
    }
}

TEST_F(ScreensRound, ABombTapArmsTheNextBallAndTurnsBothButtonsOff) {
    oneBallLevel(1, 2);
    // The buttons come on when the bowler prepares the ball.
    for (int i = 0; i < 600 && button("BombButton")->mbDisabled; ++i) frames(1);
    ASSERT_FALSE(button("BombButton")->mbDisabled);
    EXPECT_TRUE(button("SplitterButton")->mbDisabled) << "no splitters in stock";
    EXPECT_EQ(textOf("BombCountText"), "2");
    // A stock of zero shows as an empty text, not as "0".
    EXPECT_EQ(textOf("SplitterCountText"), "");
    tap("BombButton");
    EXPECT_EQ(gm->SetPowerUpType(), game::POWERUPTYPE::BOMB);
    EXPECT_TRUE(button("BombButton")->mbDisabled);
    EXPECT_TRUE(button("SplitterButton")->mbDisabled);
    // The bomb leaves the stock at the tap, not when the ball is bowled.
    EXPECT_EQ(textOf("BombCountText"), "1");
    for (int i = 0; i < 120 && textOf("PowerUpTypeText") == "<none>"; ++i) frames(1);
    frames(2);
    EXPECT_EQ(textOf("PowerUpTypeText"), "BOMB");
    tap("BombButton");  // off until the next ball is prepared
    EXPECT_EQ(gm->BombAvailableLevel(), 1);
}

TEST_F(ScreensRound, ALevelWithoutBombsKeepsTheBombButtonOffAndItsCountEmpty) {
    oneBallLevel(1, 0);
    // Up to 720 frames are watched one by one, because a button wrongly enabled for a single ball
    // would be missed by a check at the end.
    for (int i = 0; i < 60 * 12 && showing() == "TimeAttackHUDScreen(Clone)"; ++i) {
        frames(1);
        game::GUIItemButton* bomb = button("BombButton");
        // The frame just run may have ended the round and taken the HUD away, so the button and
        // the screen are checked again before the flag is read.
        if (!bomb || showing() != "TimeAttackHUDScreen(Clone)") break;
        ASSERT_TRUE(bomb->mbDisabled) << i;
        ASSERT_EQ(textOf("BombCountText"), "") << i;
    }
}

TEST_F(ScreensRound, TimeOverLeadsToTheGameOverScreenAndASecondPackAddsItsSeconds) {
    build(0, false, [&] { gm->_TimeModeController.TimeTobeAddedValues = {15, 25, 35, 45}; }, true);
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_EQ(textOf("Objective Text"), "Score As Much As\nPossible With In\nAvailable Time");
    tap("StartButton");
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    run(1.5);
    EXPECT_EQ(textOf("TimeProgressingText"), "58");
    // Time over is set directly, which spares the test from running the whole clock down.
    gm->UpdaatingGameStates(game::eGameStates::GameTimeOver);
    ASSERT_TRUE(waitFor("TimeOverPopupDisplay"));
    ASSERT_TRUE(waitFor("TimeModeGameOverScreen"));
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "timeover");
    tap("GetMoreTimeButton");
    engine::SceneObject* popup = nullptr;
    // The pop-up is looked up afresh each frame and must be settled before a pack is tapped. The
    // check comes before the first frame is run.
    for (int i = 0; i < 120; ++i, frames(1)) {
        popup = rt->scene().find("GetMoreTimePopup(Clone)");
        auto* s = popup ? popup->getComponent<game::GUIItemsManager>() : nullptr;
        if (s && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled) break;
    }
    ASSERT_TRUE(popup);
    // Packs are counted from zero, so the second pack is index 1 and brings 25 seconds.
    EXPECT_EQ(textOf("SecondPackText"), gm->_TimeModeController.setTimeAddingTexts(1));
    tap("SecondPackButton");
    // The pack's seconds become the whole allowance; they are not added to the old one.
    EXPECT_FLOAT_EQ(gm->_TimeModeController.TotalTimeAvailable, 25.f);
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    EXPECT_FALSE(rt->scene().find("GetMoreTimePopup(Clone)"));
}

TEST_F(ScreensRound, SkippingTheLastLevelLeadsHome) {
    build(90, false, [&] {
        game::LevelsDetails& l = level(90);
        l.eLevelTypeTarget = game::eLevelType::Scorebased;
        // One ball cannot reach a million, so the level is sure to be lost and the fail screen's
        // NextButton can be tapped.
        l.ScoreToAchieveLevel = 1000000;
        l.BallsAvailable = 1;
    });
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    tap("StartButton");
    ASSERT_TRUE(waitFor("LevelCompletedScreenFail", 30));
    tap("NextButton");
    // Past the last level the player is back on the main menu, the last level still the one chosen.
    ASSERT_TRUE(waitFor("MainScreen"));
    EXPECT_EQ(gui->LevelIndexStatus(), 90);
}

TEST_F(ScreensRound, CoinCountersFollowTheWalletAndARefusalPulsesTheNewestOnceIn0_3s) {
    build(1);
    // The text component is added before the counter is registered. Registering fills in the
    // balance at once: the check below runs no frame first.
    auto counter = [&](const char* name) -> engine::SceneObject& {
        auto& o = rt->scene().createObject(name);
        o.addComponent<engine::ScreenText>();
        gui->addCoinTextsObjects(&o);
        return o;
    };
    engine::SceneObject& older = counter("OlderCoins");
    engine::SceneObject& newer = counter("NewerCoins");
    EXPECT_EQ(textOf("OlderCoins"), std::to_string(rt->store().getInt("TotalCoin")));
    wallet->SetTotalCoinStatus(game::eOperation::Add, 55);
    frames(1);
    EXPECT_EQ(textOf("OlderCoins"), std::to_string(rt->store().getInt("TotalCoin")));
    EXPECT_EQ(textOf("NewerCoins"), textOf("OlderCoins"));
    // Each pulse adds one sequence component to the counter, and an earlier one is still counted
    // later, so the number tells how many pulses were started.
    auto pulses = [](engine::SceneObject& o) { return o.getComponents<game::CSequence>().size(); };
    gui->ShowLessCoinsEffect();
    run(0.1);
    gui->ShowLessCoinsEffect();
    EXPECT_EQ(pulses(newer), 1u);
    EXPECT_EQ(pulses(older), 0u);
    // The second call came 0.1 s after the first and was dropped; now 0.4 s have passed, beyond
    // the 0.3 s limit, and the third call pulses again.
    run(0.3);
    gui->ShowLessCoinsEffect();
    EXPECT_EQ(pulses(newer), 2u);
    run(0.5);
    EXPECT_FLOAT_EQ(newer.transform().localScale().x, 1.f) << "back to its size";
    // With the newest counter removed, the older one becomes the newest and takes the next pulse.
    gui->removeCoinTextsObjects(&newer);
    run(0.4);
    gui->ShowLessCoinsEffect();
    EXPECT_EQ(pulses(older), 1u);
}
