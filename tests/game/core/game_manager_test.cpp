// The match controller on a headless runtime with its stand-in interface controller: the state machine's
// edge cases, the end of a won and a lost round (remaining-ball bonuses, bat bonus, stars and coins stored
// once, the run report), the multiplier, power-up arming, the time-mode clock and the frame-rate boost.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/runtime.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/screen_text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_store_keys.h"
#include "game/core/match_host_headless.h"
#include "game/core/score_separator.h"
#include "game/play/ball_script_test.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"

using namespace game;
using engine::Runtime;
using engine::RuntimeConfig;

namespace {

constexpr double kFrame = 0.01;

class Match : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::clearAll();
        rt = std::make_unique<Runtime>(RuntimeConfig{});
        auto& o = rt->scene().createObject("GameManager");
        o.addComponent<DataSaveDevice>();
        wallet = &o.addComponent<PlayerManager>();
        host = &o.addComponent<HeadlessMatchHost>();
        gm = &o.addComponent<GameManager>();
        run(0.05);
        // Known levels and coin tables, whatever the shipped data holds.
        auto& cat = host->catalogue();
        cat._LevelsDetails.resize(kLevelCount);
        for (int i = 0; i < kLevelCount; ++i) cat._LevelsDetails[i].LevelIndex = i + 1;
        cat._PackDetails.resize(kPackCount);
        cat.sCoinDetailsFirstTime.assign(3, CoinDetails{"first", 10, 20, 30, 0});
        cat.sCoinDetailsReplayTime.assign(3, CoinDetails{"replay", 1, 2, 3, 0});
        LevelsDetails& l = level(1);
        l.eLevelTypeTarget = eLevelType::Scorebased;
        l.ScoreToAchieveLevel = 2000;
        l.BallsAvailable = 3;
        l.BombPowerUp = l.SplitterPowerUp = 0;
        l.ScoreToAchieve1Star = 5000;
        l.ScoreToAchieve2Star = 10000;
        l.ScoreTOAchieve3Star = 13579;
        l.StarAchieved = 0;
        l.BestScoreCurrentLevel = 0;
    }

    LevelsDetails& level(int n) { return host->catalogue()._LevelsDetails[n - 1]; }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) rt->frame(kFrame);
    }
    /// Starts level `n` through the host and waits until the round runs.
    void startRunning(int n = 1) {
        host->startLevel(n);
        run(host->mfLoadedScreenTime + 1.05);
        ASSERT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    }
    bool shown(const std::string& screen) const {
        for (const auto& s : host->screensShown())
            if (s == screen) return true;
        return false;
    }
    int coins() { return rt->store().getInt("TotalCoin"); }

    std::unique_ptr<Runtime> rt;
    PlayerManager* wallet = nullptr;
    HeadlessMatchHost* host = nullptr;
    GameManager* gm = nullptr;
};

struct Probe : engine::Component {
    int pauses = 0, resumes = 0, overs = 0;
    void onPause() { ++pauses; }
    void onResume() { ++resumes; }
    void onOver() { ++overs; }
    void listen() {
        EventManager::Pause.subscribe(GameEvent::bind(this, &Probe::onPause));
        EventManager::Resume.subscribe(GameEvent::bind(this, &Probe::onResume));
        EventManager::GameOver.subscribe(GameEvent::bind(this, &Probe::onOver));
    }
};

}  // namespace

TEST_F(Match, StartWaitResumeAndPauseDuringTheWait) {
    auto& probe = rt->scene().createObject("Probe").addComponent<Probe>();
    probe.listen();
    host->startLevel(1);
    run(host->mfLoadedScreenTime + 0.95);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameStart);
    run(0.1);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);

    // Resume never stays GameResume.
    gm->UpdaatingGameStates(eGameStates::GamePaused);
    EXPECT_FALSE(gm->enabled());
    gm->UpdaatingGameStates(eGameStates::GameResume);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    EXPECT_TRUE(gm->enabled());
    EXPECT_EQ(probe.resumes, 1);

    // A pause inside the start wait survives the end of the wait.
    gm->UpdaatingGameStates(eGameStates::GameStart);
    run(0.5);
    gm->UpdaatingGameStates(eGameStates::GamePaused);
    run(1.0);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GamePaused);
    EXPECT_EQ(probe.pauses, 2);
    gm->UpdaatingGameStates(eGameStates::GameResume);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
}

TEST_F(Match, WonRoundPaysRemainingBallsAndBatBonusAndStoresStarsOnce) {
    startRunning();
    wallet->miBatMultiplier = 10;  // the worn bat adds 10 %
    const int before = coins();
    gm->_BallThrownCount = 2;  // one ball left
    gm->scoreStatus(2345);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRoundOff);
    EXPECT_FALSE(gm->BoolLevelAchievedChecked());
    EXPECT_TRUE(shown("RoundFinishedPopup"));
    run(0.55);
    EXPECT_EQ(gm->scoreStatus(), 2345);  // first bonus 0.6 s after the win in the first round
    run(0.1);
    EXPECT_EQ(gm->currentScoreSucess(), 12345);
    EXPECT_EQ(gm->BatBonusScore(), 1234);
    EXPECT_EQ(gm->CurrentScore, 13579);
    EXPECT_TRUE(shown("LevelCompletedScreenSucess"));
    EXPECT_EQ(rt->store().getInt(level_store_keys::starAchievedKey(1)), 3);
    EXPECT_EQ(rt->store().getInt(level_store_keys::bestScoreKey(1)), 13579);
    EXPECT_EQ(coins(), before + 30);

    gm->StarCalculation();  // a second call records nothing more
    run(2.0);
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameTimeOver);  // the result screen has entered
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    const auto& round = rt->report().rounds()[0];
    EXPECT_EQ(round["result"], "won");
    EXPECT_EQ(round["level"], 1);
    EXPECT_EQ(round["score"], 13579);
    EXPECT_EQ(round["stars"], 3);
    EXPECT_EQ(round["balls_bowled"], 2);
    EXPECT_EQ(round["coins_after"], before + 30);
}

TEST_F(Match, RemainingBallBonusTimingsFirstRoundAndAfterReplay) {
    level(1).ScoreToAchieveLevel = 100;
    auto bonusTimes = [&] {
        gm->scoreStatus(100);  // won with all three balls left
        std::vector<double> times;
        int last = gm->scoreStatus();
        for (int i = 1; i <= 200; ++i) {
            rt->frame(kFrame);
            if (gm->scoreStatus() != last) times.push_back(i * kFrame);
            last = gm->scoreStatus();
        }
        return times;
    };
    startRunning();
    const std::vector<double> first = bonusTimes();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_NEAR(first[0], 0.6, 0.015);
    EXPECT_NEAR(first[1], 1.1, 0.015);
    EXPECT_NEAR(first[2], 1.6, 0.015);
    EXPECT_EQ(gm->scoreStatus(), 30100);
    run(1.0);  // the result screen has entered
    const int coinsAfterFirst = coins();

    gm->UpdaatingGameStates(eGameStates::GameReplay);
    EXPECT_EQ(gm->scoreStatus(), 0);
    EXPECT_FLOAT_EQ(gm->mfWaitingTimeForNextScore, 0.2f);
    run(0.5 + host->mfLoadedScreenTime + 1.05);  // the loading screen starts the level again
    ASSERT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    EXPECT_EQ(gm->CurrentballCountStatus(), 3);
    const std::vector<double> replay = bonusTimes();
    ASSERT_EQ(replay.size(), 3u);
    EXPECT_NEAR(replay[0], 0.5, 0.015);
    EXPECT_NEAR(replay[1], 0.8, 0.015);
    EXPECT_NEAR(replay[2], 1.1, 0.015);
    EXPECT_EQ(rt->report().rounds().size(), 2u);
    // The same three stars again: the replay table's coins, the stored stars unchanged.
    EXPECT_EQ(coins(), coinsAfterFirst + 3);
    EXPECT_EQ(rt->store().getInt(level_store_keys::starAchievedKey(1)), 3);
}

TEST_F(Match, LastBallWithoutTheObjectiveLosesTheRound) {
    startRunning();
    const int before = coins();
    gm->_BallThrownCount = 3;
    gm->scoreStatus(0);  // the bowler's next run-up
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRoundOff);
    EXPECT_TRUE(gm->BoolLevelAchievedChecked());
    run(0.95);
    EXPECT_FALSE(shown("LevelCompletedScreenFail"));
    run(0.1);
    EXPECT_TRUE(shown("LevelCompletedScreenFail"));
    EXPECT_EQ(rt->store().getInt(level_store_keys::starAchievedKey(1)), 0);
    EXPECT_EQ(coins(), before);
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "lost");
    // Once the result is shown the score is what the player saw: a stray hit neither adds nor decides.
    level(1).ScoreToAchieveLevel = 1;
    gm->scoreStatus(5);
    EXPECT_EQ(gm->scoreStatus(), 0);
    EXPECT_TRUE(gm->BoolLevelAchievedChecked());
    EXPECT_EQ(rt->report().rounds()[0]["score"], 0);
}

TEST_F(Match, LastBallStillScoringAfterTheBallsRunOutCanWin) {
    startRunning();
    gm->_BallThrownCount = 3;
    // A hit of the last ball bumps its counter first (adding 0): the balls have run out, 1500 is short.
    gm->scoreStatus(0);
    gm->scoreStatus(1500);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRoundOff);
    EXPECT_TRUE(gm->BoolLevelAchievedChecked());
    run(0.5);
    // The same ball's next object (or a bonus it set off) brings the score to the objective.
    gm->scoreStatus(600);
    EXPECT_FALSE(gm->BoolLevelAchievedChecked());
    run(1.1);
    EXPECT_TRUE(shown("LevelCompletedScreenSucess"));
    EXPECT_FALSE(shown("LevelCompletedScreenFail"));
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "won");
    EXPECT_EQ(gm->SucessCurrentScore, 2100);
}

TEST_F(Match, ACounterMetAfterTheBallsRunOutWinsWithoutPoints) {
    // The ship lets a treasure box go a moment after the last ball: its counter moves, no points come with it.
    level(1).eLevelTypeTarget = eLevelType::SmokePiepeBased;
    level(1).SmokeToAchieveLevel = 2;
    startRunning();
    gm->SmokeHitStatus(1);
    gm->_BallThrownCount = 3;
    gm->scoreStatus(0);
    EXPECT_TRUE(gm->BoolLevelAchievedChecked());
    run(0.5);
    gm->SmokeHitStatus(1);
    run(2.0);
    EXPECT_TRUE(shown("LevelCompletedScreenSucess"));
    EXPECT_FALSE(shown("LevelCompletedScreenFail"));
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "won");
}

TEST_F(Match, LostResultWaitsForTheLastBallInPlay) {
    startRunning();
    auto& ball = rt->scene().createObject("BallTest(Clone)");
    ball.addComponent<BallScriptTest>().setEnabled(false);  // held in flight
    gm->_BallThrownCount = 3;
    gm->scoreStatus(0);
    run(1.5);
    EXPECT_FALSE(shown("LevelCompletedScreenFail"));
    gm->scoreStatus(300);  // still counts while the ball flies
    rt->scene().destroy(ball);
    run(0.2);
    EXPECT_TRUE(shown("LevelCompletedScreenFail"));
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["score"], 300);
}

TEST_F(Match, MultiplierAndResetByQuit) {
    level(1).ScoreToAchieveLevel = 1000000;
    startRunning();
    gm->IncrementScoreMultiplier(2);
    gm->scoreStatus(500);
    EXPECT_EQ(gm->scoreStatus(), 1500);
    gm->ClockhitStatus(1);
    gm->Orlando1ChainhitStatus(1);
    EXPECT_EQ(gm->OrlandoAchievementCount, 1);

    gm->UpdaatingGameStates(eGameStates::GameQuit);
    EXPECT_EQ(gm->scoreStatus(), 0);
    EXPECT_EQ(gm->ScoreMultiplier, 1);
    EXPECT_EQ(gm->ClockhitCount, 0);
    EXPECT_EQ(gm->Orlando1ChainhitCount, 0);
    EXPECT_EQ(gm->CurrentLevelBallCountValue, 0);
    EXPECT_EQ(gm->CurrentScore, 1500);  // kept for the screens
    EXPECT_FLOAT_EQ(gm->mfDiffForNextScoreToShow, 0.3f);
}

TEST_F(Match, ArmingNeedsStockAndTheFirstScoreSpendsIt) {
    level(1).ScoreToAchieveLevel = 1000000;
    startRunning();
    gm->SettingNextBallPowerUp(POWERUPTYPE::BOMB);
    gm->GetScoreMultiplier();
    EXPECT_EQ(gm->SetPowerUpType(), POWERUPTYPE::NOTHING);
    EXPECT_EQ(gm->BombhitCount, 0);
    EXPECT_FALSE(shown("PowerUpTypeScreen"));

    gm->BombAvailableLevel(1);
    gm->SettingNextBallPowerUp(POWERUPTYPE::BOMB);
    gm->GetScoreMultiplier();
    EXPECT_EQ(gm->SetPowerUpType(), POWERUPTYPE::BOMB);
    EXPECT_EQ(gm->BombAvailableLevel(), 0);
    EXPECT_EQ(gm->BombhitCount, 1);
    EXPECT_EQ(gm->PowerUpTypeText(), "BOMB");
    EXPECT_TRUE(shown("PowerUpTypeScreen"));
    EXPECT_EQ(rt->store().getInt("BombAchievementCount"), 1);
    gm->scoreStatus(0);
    EXPECT_EQ(gm->SetPowerUpType(), POWERUPTYPE::NOTHING);
}

TEST_F(Match, PowerUpsGrantedForTheLevelReachTheStockAtStart) {
    level(1).BombPowerUp = 2;
    level(1).SplitterPowerUp = 1;
    startRunning();
    EXPECT_EQ(gm->BombAvailableLevel(), 2);
    EXPECT_EQ(gm->SplitterAvailableLevel(), 1);
}

TEST_F(Match, TimeModeClockRunsOutOnce) {
    auto& probe = rt->scene().createObject("Probe").addComponent<Probe>();
    probe.listen();
    auto& text = rt->scene().createObject("TimeText").addComponent<engine::ScreenText>();
    gm->_TimeModeController._timeText = &text;
    gm->_TimeModeController.TotalTimeAvailable = 3;
    host->startTimeGame();
    run(host->mfLoadedScreenTime + 1.02);
    ASSERT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    EXPECT_EQ(text.text(), "2");  // whole seconds left, rounded down
    run(1.0);
    EXPECT_EQ(text.text(), "1");
    gm->_BallThrownCount = 5;
    gm->scoreStatus(100);  // no ball account against the clock
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    run(1.0);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameTimeOver);
    EXPECT_TRUE(shown("TimeOverPopupDisplay"));
    EXPECT_FALSE(shown("TimeModeGameOverScreen"));
    run(2.05);
    EXPECT_TRUE(shown("TimeModeGameOverScreen"));
    EXPECT_EQ(probe.overs, 1);
    ASSERT_EQ(rt->report().rounds().size(), 1u);
    EXPECT_EQ(rt->report().rounds()[0]["result"], "timeover");

    // More time starts the round again (fresh figures, the start wait) with exactly the new allowance.
    gm->addedTimeResetTimeMode(5);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameStart);
    EXPECT_EQ(gm->scoreStatus(), 100);  // the score so far is kept
    run(1.02);
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    EXPECT_EQ(text.text(), "4");  // exactly the new allowance, not added to what was left
}

TEST_F(Match, SlowDevicesBoostAt39FramesButNotAt40) {
    for (int i = 0; i < 60; ++i) rt->frame(1.0 / 39);
    gm->checkForFps();
    EXPECT_TRUE(gm->DoBoostAnimations);
    for (int i = 0; i < 60; ++i) rt->frame(1.0 / 40);
    gm->checkForFps();
    EXPECT_FALSE(gm->DoBoostAnimations);
}

TEST_F(Match, ScoreAchievementIsReportedOnce) {
    gm->CurrentScore = 500000;
    gm->UpdaatingGameStates(eGameStates::GameRoundOff);
    gm->UpdaatingGameStates(eGameStates::GameRoundOff);
    EXPECT_EQ(host->achievementsSent, std::vector<std::string>{"1"});
    EXPECT_FALSE(host->inputEnabled());
}

TEST(ScoreSeparator, ArrangesDigitsUnitsFirstAndShiftsOnes) {
    Runtime rt{RuntimeConfig{}};
    ScoreSeparator display;
    for (int i = 0; i < 6; ++i) {
        auto& digit = rt.scene().createObject("Digit" + std::to_string(i));
        digit.addComponent<engine::TextMesh>().setText("-");
        digit.transform().setLocalPosition({9, 2, 3});
        display._ScoreContents.push_back({&digit, -1.f * i, 0.25f});
    }
    display.arangeScore(1101);
    ASSERT_EQ(display._ScoresToShow, (std::vector<int>{1, 0, 1, 1}));
    const char* texts[] = {"1", "0", "1", "1", "-", "-"};
    const float xs[] = {0.25f, -1.f, -1.75f, -2.75f, 9.f, 9.f};
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject& digit = *display._ScoreContents[i]._ScoreMesh;
        EXPECT_EQ(digit.getComponent<engine::TextMesh>()->text(), texts[i]) << i;
        EXPECT_FLOAT_EQ(digit.transform().localPosition().x, xs[i]) << i;
        EXPECT_FLOAT_EQ(digit.transform().localPosition().y, 2.f) << i;
    }
}

// The controller and its stand-in host load from scene data; a street already in the scene sets the country,
// and a level given on the command line starts by itself.
TEST(MatchScene, LoadsFromDataAndStartsTheLevelAsked) {
    EventManager::clearAll();
    RuntimeConfig cfg;
    cfg.options.level = 35;
    Runtime rt{cfg};
    const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "WI"},
        {"name": "GameManager", "components": [
            {"type": "DataSaveDevice"},
            {"type": "PlayerManager"},
            {"type": "HeadlessMatchHost", "mfLoadedScreenTime": 0.5},
            {"type": "GameManager", "CheckBuild": true, "_GAMEMODE": 0, "mfDelatNeeded": 25,
             "_TimeModeController": {"TotalTimeAvailable": 90, "TimeTobeAddedValues": [10, 20, 30, 40],
                                     "CoinsNeededToAddTime": [5, 6, 7, 8]}}]}]})");
    engine::SceneLoader::loadSceneData(rt.scene(), scene, "match_scene.json");
    for (int i = 0; i < 200; ++i) rt.frame(kFrame);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->_eCOUNTRY, COUNTRY::WI);
    EXPECT_FLOAT_EQ(gm->mfDelatNeeded, 25.f);
    EXPECT_EQ(gm->_TimeModeController.setTimeAddingTexts(1), "Get 20 sec for 6");
    EXPECT_EQ(gm->_eGameStatesType, eGameStates::GameRunning);
    ASSERT_NE(gm->currentLevelDetails(), nullptr);
    EXPECT_EQ(gm->currentLevelDetails()->LevelIndex, 35);
    EXPECT_EQ(gm->CurrentballCountStatus(), gm->currentLevelDetails()->BallsAvailable);
}
