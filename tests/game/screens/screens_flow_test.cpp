// A level played through the screens by taps: the loaded-level screen, the HUD kept in step with the match
// controller every frame, the round-end banner, the won and lost screens with the stored stars and coins, and
// the way on (next level, replay); taps on a leaving screen are ignored.
#include <algorithm>

#include "engine/render/renderer_headless.h"
#include "engine/ui/screen_ui.h"
#include "game/core/level_store_keys.h"
#include "game/gui/gui_item_button.h"
#include "game/screens/level_completed_screen_fail.h"
#include "game/screens/loading_cover.h"
#include "game/gui/menu_item_entry_anim.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

struct ScreensFlow : Screens {
    /// Level n as a plain score level with known thresholds.
    void scoreLevel(int n = 1, int balls = 3, int target = 2000, int bombs = 0) {
        game::LevelsDetails& l = level(n);
        l.eLevelTypeTarget = game::eLevelType::Scorebased;
        l.ScoreToAchieveLevel = target;
        l.BallsAvailable = balls;
        l.BombPowerUp = bombs;
        l.SplitterPowerUp = 0;
        l.ScoreToAchieve1Star = 2000;
        l.ScoreToAchieve2Star = 20000;
        l.ScoreTOAchieve3Star = 90000;
    }
    /// From the loaded-level screen to a running round with the HUD settled.
    void startRound() {
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
        run(1.0);
        ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    }
    int ballsLeft() const { return gm->CurrentLevelBallCountValue - gm->_BallThrownCount; }
    /// The HUD's read-outs against the match controller (call after a frame).
    void expectHudMatches(int frame) {
        EXPECT_EQ(textOf("ScoreText"), std::to_string(gm->scoreStatus())) << "frame " << frame;
        EXPECT_EQ(textOf("BallCountText"), std::to_string(std::max(0, ballsLeft()))) << "frame " << frame;
        EXPECT_EQ(textOf("MultiplierText"), "X" + std::to_string(gm->IncrementScoreMultiplier())) << "frame " << frame;
    }
    int goldStarsShown() const {
        int n = 0;
        for (const char* s : {"Star1", "Star2", "Star3"})
            if (engine::SceneObject* o = rt->scene().find(s); o && o->activeInHierarchy()) ++n;
        return n;
    }
    /// The button looks ready: shown, done with its entry, at its end place, opaque and not disabled.
    bool looksReady(const std::string& item) const {
        engine::SceneObject* o = rt->scene().find(item);
        if (!o || !o->activeInHierarchy()) return false;
        auto* image = o->getComponent<engine::ScreenImage>();
        auto* entry = o->getComponent<game::MenuItemEntryAnim>();
        auto* button = o->getComponent<game::GUIItemButton>();
        if (!image || !image->isActiveAndEnabled() || !entry || !button || button->mbDisabled) return false;
        const engine::Vec3 at = o->transform().position();
        return !entry->animating() && entry->onCallBack && std::abs(at.x - entry->_EndPos.x) < 1e-4f &&
               std::abs(at.y - entry->_EndPos.y) < 1e-4f && image->color().a > 0.99f;
    }
    /// Runs until the item looks ready (at most `limit` seconds); true when it did.
    bool waitUntilReady(const std::string& item, double limit = 10) {
        for (int i = 0; i < limit / kFrame; ++i) {
            if (looksReady(item)) return true;
            rt->frame(kFrame);
        }
        return false;
    }
    long handled(const std::string& item) const {
        return std::count(log.lines().begin(), log.lines().end(), "----- In Derived class event handle : " + item);
    }
};

}  // namespace

TEST_F(ScreensFlow, WonLevelByTapsWithTheHudInStepEveryFrameThenTheNextLevel) {
    build(1, false, [&] { scoreLevel(1, 3, 2000); });
    startRound();
    // Play on until the round is won, checking the HUD after every frame; points come in during the run.
    bool first = false, scored = false;
    for (int f = 0; f < 60 * 20 && showing() == "TimeAttackHUDScreen(Clone)"; ++f) {
        if (!first && gm->_BallThrownCount >= 1) {
            first = true;
            gm->IncrementScoreMultiplier(1);
            gm->scoreStatus(600);  // 1200 with the multiplier
        }
        if (!scored && gm->_BallThrownCount >= 2) {
            scored = true;
            gm->scoreStatus(1000);  // 2000 in all: the objective is met with one ball left
        }
        frames(1);
        if (showing() == "TimeAttackHUDScreen(Clone)" && gm->_eGameStatesType == game::eGameStates::GameRunning)
            expectHudMatches(f);
    }
    EXPECT_TRUE(scored);
    ASSERT_TRUE(rt->scene().find("RoundFinishedPopup(Clone)") || showing() == "LevelCompletedScreenSucess(Clone)");
    ASSERT_TRUE(waitFor("LevelCompletedScreenSucess"));
    EXPECT_FALSE(rt->scene().find("RoundFinishedPopup(Clone)"));

    // The stored stars and the coins credited are what the screen shows.
    const int stored = rt->store().getInt(game::level_store_keys::starAchievedKey(1));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(goldStarsShown(), stored);
    EXPECT_EQ(textOf("CoinEarnedTextValue"), std::to_string(gui->CurrentLevelCoin()));
    EXPECT_GT(gui->CurrentLevelCoin(), 0);
    EXPECT_EQ(textOf("CoinText"), std::to_string(rt->store().getInt("TotalCoin")));
    EXPECT_EQ(textOf("TotalScoreText"), "Score : " + std::to_string(gm->CurrentScore));
    EXPECT_EQ(textOf("BatBonusText"), "Bat Bonus : " + std::to_string(gm->BatBonusScore()));
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "won");

    // Next, then taps on the leaving screen: only the first is taken.
    tap("NextButton");
    ASSERT_NE(mainScreen(), nullptr);
    tap("ReplayButton");
    tap("HomeButton");
    EXPECT_EQ(handled("NextButton"), 1);
    EXPECT_EQ(handled("ReplayButton"), 0);
    EXPECT_EQ(handled("HomeButton"), 0);
    passLevelLoading(true);
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_EQ(gui->LevelIndexStatus(), 2);
    EXPECT_EQ(textOf("Objective Text"), level(2)._objectiveTobeShownInLevelLoading);
    run(0.2);
    EXPECT_EQ(gui->NextLevelIndex(), 2);
    EXPECT_EQ(gm->CurrentballCountStatus(), level(2).BallsAvailable);
}

TEST_F(ScreensFlow, LostLevelShowsScoreProgressTipAndStoredCoinsAndReplays) {
    build(1, false, [&] {
        scoreLevel(1, 2, 50000);
        // Stars won earlier stay stored whatever this round does.
        rt->store().setInt(game::level_store_keys::starAchievedKey(1), 2);
        device->firstTime = 1;
    });
    startRound();
    gm->scoreStatus(12345);
    ASSERT_TRUE(waitFor("LevelCompletedScreenFail", 30));
    EXPECT_EQ(rt->report().rounds().back()["result"], "lost");
    EXPECT_EQ(textOf("ScoreText"), "Score : 12345");
    EXPECT_EQ(textOf("ProgressionText"), "Progress : 24.69%");
    auto* fail = dynamic_cast<game::LevelCompletedScreenFail*>(mainScreen());
    ASSERT_NE(fail, nullptr);
    ASSERT_GE(fail->FailTips.size(), 9u);
    EXPECT_EQ(textOf("TipText"), fail->FailTips[2]);  // 20 < 24.69 <= 30
    EXPECT_EQ(textOf("CoinText"), std::to_string(rt->store().getInt("TotalCoin")));
    EXPECT_EQ(rt->store().getInt(game::level_store_keys::starAchievedKey(1)), 2);
    EXPECT_EQ(level(1).StarAchieved, 2);

    tap("ReplayButton");
    // The replay is paid on the level-loading screen: refused while the wallet is short, then charged once.
    ASSERT_TRUE(waitFor("LevelLoadingScreenFromReplay"));
    const int price = gui->GetReplayCoinRequired();
    ASSERT_GT(price, 0);
    EXPECT_EQ(textOf("CoinNeededText"), std::to_string(price));
    EXPECT_EQ(textOf("LevelIndexText"), "Level " + std::to_string(gui->getLevelIndexToShowinLevelSelection()));
    rt->store().setInt("TotalCoin", price - 1);
    tap("ReplayLevel");
    run(0.5);
    EXPECT_EQ(showing(), "LevelLoadingScreenFromReplay(Clone)");
    EXPECT_EQ(rt->store().getInt("TotalCoin"), price - 1);
    dismissNotEnoughCoins();
    rt->store().setInt("TotalCoin", price + 25);
    tap("BombPowerUpButton");  // 10 coins, when the level offers bombs to buy
    const int bought = gui->getBombAvailableToBuyInLevelSelection() > 0 ? 1 : 0;
    tap("ReplayLevel");
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_EQ(rt->store().getInt("TotalCoin"), price + 25 - price - 10 * bought);
    EXPECT_EQ(gui->LevelIndexStatus(), 1);
    run(0.2);
    EXPECT_EQ(gm->CurrentballCountStatus(), 2);
    EXPECT_EQ(gm->scoreStatus(), 0);
}

TEST_F(ScreensFlow, TheBannerNamesTheResultAndTheLoadedScreenWaitsForItsButton) {
    build(1, false, [&] { scoreLevel(1, 1, 2000); });
    // Touches before the start button is up start nothing; the first one after it does.
    for (int i = 0; i < 2; ++i) {
        rt->input().pressTouch(0, {400, 300});
        frames(2);
        rt->input().releaseTouch(0, {400, 300});
        frames(2);
    }
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameStart);
    EXPECT_EQ(showing(), "LevelLoadedScreen(Clone)");
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    tap("Panel");
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    run(1.0);
    gm->scoreStatus(100);
    for (int i = 0; i < 600 && !rt->scene().find("RoundFinishedPopup(Clone)"); ++i) frames(1);
    frames(2);
    EXPECT_EQ(textOf("RoundCompletionText"), "ROUND FAILED");
    // A hit landing once the result is decided (while the HUD leaves) is not counted.
    for (int i = 0; i < 600 && rt->report().rounds().empty(); ++i) frames(1);
    gm->scoreStatus(100);
    ASSERT_TRUE(waitFor("LevelCompletedScreenFail"));
    // The panel, the HUD that was left and the report agree on the score, and the progress reads as a percentage.
    EXPECT_EQ(textOf("ScoreText"), "Score : 100");
    EXPECT_EQ(rt->report().rounds().back()["score"], 100);
    EXPECT_EQ(textOf("ProgressionText"), "Progress : 5%");
}

TEST_F(ScreensFlow, AButtonThatMovesOnShowsTheWholeLoadingCoverUntilTheNextScreenHasSettled) {
    build(1, false, [&] {
        scoreLevel(1, 1, 50000);
        rt->addService(std::make_unique<engine::RendererHeadless>(rt->context()));
    });
    startRound();
    ASSERT_TRUE(waitFor("LevelCompletedScreenFail", 30));
    tap("ReplayButton");
    ASSERT_EQ(handled("ReplayButton"), 1);
    ASSERT_TRUE(rt->scene().findComponent<game::LoadingCover>());
    float firstTurn = 0, lastTurn = 0;
    int coveredFrames = 0, settledAt = -1, goneAt = -1;
    for (int f = 0; f < 600 && goneAt < 0; ++f) {
        frames(1);
        if (settledAt < 0 && settled() && showing() == "LevelLoadingScreenFromReplay(Clone)") settledAt = f;
        if (!rt->scene().findComponent<game::LoadingCover>()) {
            goneAt = f;
            break;
        }
        ++coveredFrames;
        // The card and its indicator in front of everything, over a filled screen: whole, never a part of it.
        const auto list = rt->scene().system<engine::ScreenUI>().drawList();
        ASSERT_GE(list.size(), 3u);
        const auto& fill = list[list.size() - 3];
        EXPECT_EQ(fill.rect.width, 1024);
        EXPECT_EQ(fill.rect.height, 768);
        EXPECT_EQ(fill.color.a, 1.f);
        EXPECT_EQ(list[list.size() - 2].texture, "bg");
        EXPECT_EQ(list.back().texture, "loading_indicator");
        lastTurn = list.back().rotationDegrees;
        if (coveredFrames == 1) firstTurn = lastTurn;
    }
    EXPECT_GT(coveredFrames, 20);
    EXPECT_NE(firstTurn, lastTurn) << "the indicator turns";
    ASSERT_GE(settledAt, 0);
    EXPECT_LE(goneAt - settledAt, 2) << "the cover goes as soon as the next screen has settled";
    EXPECT_EQ(showing(), "LevelLoadingScreenFromReplay(Clone)");
}

TEST_F(ScreensFlow, AButtonActsOnTheFirstTapOnceItLooksReady) {
    build(1, false, [&] { scoreLevel(1, 1, 50000); });
    // TAP TO START, tapped once in the first frame it looks ready, starts the round.
    ASSERT_TRUE(waitUntilReady("StartButton"));
    tap("StartButton");
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameStart);
    // PAUSE, then RESUME on the pause screen, each once when it looks ready.
    ASSERT_TRUE(waitUntilReady("PauseButton"));
    tap("PauseButton");
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
    ASSERT_TRUE(waitUntilReady("ResumeButton"));
    tap("ResumeButton");
    EXPECT_EQ(handled("ResumeButton"), 1);
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    // The round is lost on its one ball; REPLAY, tapped once the first frame it looks ready, acts.
    for (int i = 0; i < 60 * 30 && !rt->scene().find("ReplayButton"); ++i) frames(1);
    ASSERT_TRUE(waitUntilReady("ReplayButton"));
    tap("ReplayButton");
    EXPECT_EQ(handled("ReplayButton"), 1);
    for (int i = 0; i < 60 * 10 && showing() != "LevelLoadingScreenFromReplay(Clone)"; ++i) frames(1);
    ASSERT_TRUE(waitUntilReady("ReplayLevel"));
    tap("ReplayLevel");
    EXPECT_EQ(handled("ReplayLevel"), 1);
    // After the replay one tap on TAP TO START as soon as it looks ready starts the round again.
    for (int i = 0; i < 60 * 10 && showing() != "LevelLoadedScreen(Clone)"; ++i) frames(1);
    ASSERT_TRUE(waitUntilReady("StartButton"));
    tap("StartButton");
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameStart);
}
