// A game against the clock end to end on the real screens: the clock from the start wait (also when a resume
// ends it) and across a pause, play stopping at time over, and the game-over screen's Retry and more-time
// packs starting play again (paid once, refused without the coins), time after time.
#include <cmath>

#include "engine/storage/store.h"
#include "game/play/bowler_controller.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

/// A text as one line: the screens wrap their texts to fit their boxes.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

constexpr float kAllowance = 8;

struct TimeGame : Screens {
    /// A time game of kAllowance seconds with packs of 15/25/35/45 s for 20/35/50/60 coins, on the HUD.
    void startTimeGame() {
        build(0, false, [&] {
            game::TimeModeController& clock = gm->_TimeModeController;
            clock.TotalTimeAvailable = kAllowance;
            clock.TimeTobeAddedValues = {15, 25, 35, 45};
            clock.CoinsNeededToAddTime = {20, 35, 50, 60};
        }, true);
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    }
    int coins() { return rt->store().getInt("TotalCoin"); }
    std::string secondsLeft() const {
        const game::TimeModeController& clock = gm->_TimeModeController;
        return std::to_string(static_cast<int>(std::floor(clock.TotalTimeAvailable - clock.Timer)));
    }
    /// The text of `item` inside the scene object named `screen`.
    std::string textIn(const std::string& screen, const std::string& item) const {
        engine::SceneObject* s = rt->scene().find(screen);
        engine::SceneObject* o = s ? s->find(item) : nullptr;
        auto* t = o ? o->getComponent<engine::ScreenText>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    /// Taps the pop-up's close button (the item with the empty name).
    void tapClose() {
        engine::SceneObject* popup = rt->scene().find("GetMoreTimePopup(Clone)");
        ASSERT_TRUE(popup);
        for (std::size_t i = 0; i < popup->childCount(); ++i) {
            engine::SceneObject* item = popup->child(i);
            auto* image = item->name().empty() ? item->getComponent<engine::ScreenImage>() : nullptr;
            if (!image) continue;
            const engine::Vec2 p = image->pixelRect().center();
            rt->input().pressTouch(0, p);
            frames(1);
            rt->input().releaseTouch(0, p);
            frames(2);
            return;
        }
        FAIL() << "no close button";
    }
    game::BowlerController* bowler() const { return gm->_sBowlerController.get(); }
    /// Runs until the clock runs out and the game-over screen has settled.
    void playToGameOver() {
        ASSERT_TRUE(waitFor("TimeModeGameOverScreen", kAllowance + 60)) << "shows " << showing();
    }
    /// Opens the more-time pop-up and waits until it takes taps.
    void openPacks() {
        tap("GetMoreTimeButton");
        for (int i = 0; i < 120; ++i, frames(1)) {
            engine::SceneObject* popup = rt->scene().find("GetMoreTimePopup(Clone)");
            auto* s = popup ? popup->getComponent<game::GUIItemsManager>() : nullptr;
            if (s && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled) return;
        }
        FAIL() << "the more-time pop-up did not settle";
    }
    /// After a retry or a pack: the round is live again with the clock at `seconds`, running down, and the
    /// bowler bowling.
    void expectPlayRestarted(float seconds, int ballsBefore) {
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
        for (int i = 0; i < 120 && gm->_eGameStatesType != game::eGameStates::GameRunning; ++i) frames(1);
        ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
        const game::TimeModeController& clock = gm->_TimeModeController;
        EXPECT_FLOAT_EQ(clock.TotalTimeAvailable, seconds);
        EXPECT_LT(clock.Timer, 1.f) << "the clock starts again from the full allowance";
        EXPECT_EQ(textOf("TimeProgressingText"), secondsLeft());
        ASSERT_TRUE(bowler());
        EXPECT_FALSE(bowler()->stoppedForGood());
        const float before = clock.Timer;
        run(1.5);
        EXPECT_NEAR(clock.Timer - before, 1.5f, 0.05f) << "the clock runs";
        EXPECT_EQ(textOf("TimeProgressingText"), secondsLeft());
        for (int i = 0; i < 60 * 6 && gm->_BallThrownCount == ballsBefore; ++i) frames(1);
        EXPECT_GT(gm->_BallThrownCount, ballsBefore) << "the bowler bowls again";
    }
};

}  // namespace

TEST_F(TimeGame, PlayStopsAtTimeOverAndTheObjectivePopUpShowsTheTimeGame) {
    startTimeGame();
    std::string objective = "<none>";
    for (int i = 0; i < 60 * 12 && gm->_eGameStatesType != game::eGameStates::GameTimeOver; ++i) {
        frames(1);
        if (rt->scene().find("ObjectivePopupScreen(Clone)") && objective == "<none>") {
            objective = textIn("ObjectivePopupScreen(Clone)", "ObjectiveText");
            EXPECT_EQ(textIn("ObjectivePopupScreen(Clone)", "ProgressText"), "");
        }
    }
    EXPECT_EQ(oneLine(objective), "Score As Much As Possible With In Available Time");
    ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameTimeOver);
    const int balls = gm->_BallThrownCount;
    run(6);  // the banner, then the game-over screen
    EXPECT_EQ(gm->_BallThrownCount, balls) << "no ball is bowled after time over";
    ASSERT_TRUE(bowler());
    EXPECT_TRUE(bowler()->stoppedForGood());
    EXPECT_EQ(showing(), "TimeModeGameOverScreen(Clone)");
    EXPECT_EQ(textOf("FinalScoreText"), std::to_string(gm->scoreStatus()));
}

TEST_F(TimeGame, RetryStartsANewGameAndASecondTimeOverWorksTheSame) {
    startTimeGame();
    playToGameOver();
    gm->scoreStatus(700);  // what the round scored (no street here)
    const int wallet = coins();
    tap("RetryButton");
    EXPECT_EQ(gm->scoreStatus(), 0);
    expectPlayRestarted(kAllowance, 0);
    EXPECT_EQ(coins(), wallet) << "a retry is free";

    playToGameOver();
    ASSERT_EQ(rt->report().rounds().size(), 2u);
    for (const auto& round : rt->report().rounds()) EXPECT_EQ(round["result"], "timeover");
    tap("RetryButton");
    expectPlayRestarted(kAllowance, 0);
}

TEST_F(TimeGame, APackIsPaidOnceAndGoesOnWithTheScoreForExactlyItsSeconds) {
    startTimeGame();
    playToGameOver();
    gm->scoreStatus(700);
    const int balls = gm->_BallThrownCount;
    ASSERT_EQ(coins(), 200);
    openPacks();
    EXPECT_EQ(textOf("CoinText"), "200");
    tap("SecondPackButton");
    tap("SecondPackButton");  // a second finger on the closing pop-up buys nothing more
    EXPECT_EQ(coins(), 200 - 35);
    EXPECT_EQ(gm->scoreStatus(), 700);
    expectPlayRestarted(25, balls);
    EXPECT_EQ(coins(), 200 - 35);

    // The extended game ends like any other, and offers more time again.
    ASSERT_TRUE(waitFor("TimeModeGameOverScreen", 40));
    EXPECT_GE(gm->scoreStatus(), 700);
    ASSERT_EQ(rt->report().rounds().size(), 2u);
    openPacks();
    tap("firstPackButton");
    EXPECT_EQ(coins(), 200 - 35 - 20);
    expectPlayRestarted(15, gm->_BallThrownCount);
}

TEST_F(TimeGame, TooFewCoinsBuyNothingAndThePacksStayOnOffer) {
    startTimeGame();
    playToGameOver();
    ASSERT_TRUE(wallet->SetTotalCoinStatus(game::eOperation::Substract, 190));
    openPacks();
    tap("firstPackButton");  // 20 coins, 10 in the wallet
    run(1);
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameTimeOver);
    EXPECT_TRUE(rt->scene().find("GetMoreTimePopup(Clone)"));
    EXPECT_FLOAT_EQ(gm->_TimeModeController.TotalTimeAvailable, kAllowance);
    // Closing the pop-up leaves the game-over screen to choose from again.
    tapClose();
    run(1);
    EXPECT_FALSE(rt->scene().find("GetMoreTimePopup(Clone)"));
    tap("RetryButton");
    expectPlayRestarted(kAllowance, 0);
}

TEST_F(TimeGame, TheClockStartsFullWhenAResumeEndsTheStartWaitAndStandsStillWhilePaused) {
    build(0, false, [&] { gm->_TimeModeController.TotalTimeAvailable = 60; }, true);
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    tap("StartButton");
    ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameStart);
    gm->UpdaatingGameStates(game::eGameStates::GamePaused);
    run(4);  // the start wait ends while paused
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
    gm->UpdaatingGameStates(game::eGameStates::GameResume);
    ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    EXPECT_EQ(textOf("TimeProgressingText"), "60");
    run(1.5);
    EXPECT_EQ(textOf("TimeProgressingText"), "58");

    gm->UpdaatingGameStates(game::eGameStates::GamePaused);
    run(5);
    gm->UpdaatingGameStates(game::eGameStates::GameResume);
    frames(1);
    EXPECT_EQ(textOf("TimeProgressingText"), "58") << "a pause takes no time off the clock";
}

TEST_F(TimeGame, RestartFromThePauseScreenStartsANewTimeGame) {
    startTimeGame();
    run(3);
    gm->scoreStatus(500);
    tap("PauseButton");
    ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
    for (int i = 0; i < 120 && centreOf("RestartButton").x < 0; ++i) frames(1);
    run(1);
    tap("RestartButton");
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_EQ(gm->_GAMEMODE, game::GAMEMODE::TIMEBASED);
    EXPECT_EQ(oneLine(textOf("Objective Text")), "Score As Much As Possible With In Available Time");
    EXPECT_EQ(gm->scoreStatus(), 0);
    tap("StartButton");
    expectPlayRestarted(kAllowance, 0);
}

TEST_F(TimeGame, TheAutoplayRetriesThenBuysTheFirstPackThenEndsTheRun) {
    build(0, true, [&] {
        game::TimeModeController& clock = gm->_TimeModeController;
        clock.TotalTimeAvailable = 4;
        clock.TimeTobeAddedValues = {6, 25, 35, 45};
        clock.CoinsNeededToAddTime = {20, 35, 50, 60};
    }, true);
    for (int i = 0; i < 60 * 90 && !rt->quitRequested(); ++i) frames(1);
    ASSERT_TRUE(rt->quitRequested());
    const auto& rounds = rt->report().rounds();
    ASSERT_EQ(rounds.size(), 3u);
    for (const auto& round : rounds) EXPECT_EQ(round["result"], "timeover");
    EXPECT_EQ(coins(), 180) << "the first pack, paid once";
    EXPECT_FLOAT_EQ(gm->_TimeModeController.TotalTimeAvailable, 6.f);
}
