// Pause and resume through the HUD and the pause screen at several moments of a delivery: the match and the
// bowler stand still while paused, the HUD takes no taps, resume brings everything back and the round still
// ends with every ball counted. A pause once the round is over is not taken; Quit and Restart leave cleanly.
#include <functional>

#include "game/gui/gui_item_button.h"
#include "game/play/bowler_controller.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

struct ScreensPause : Screens {
    void SetUp() override {
        build(1, false, [&] {
            game::LevelsDetails& l = level(1);
            l.eLevelTypeTarget = game::eLevelType::Scorebased;
            l.ScoreToAchieveLevel = 1000000;
            l.BallsAvailable = 2;
            l.BombPowerUp = l.SplitterPowerUp = 0;
        });
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
    }
    game::BowlerController* bowler() const { return gm->_sBowlerController.get(); }
    bool pauseScreenUp() const {
        engine::SceneObject* o = rt->scene().find("PauseScreen(Clone)");
        auto* s = o ? o->getComponent<game::GUIItemsManager>() : nullptr;
        return s && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled;
    }
    bool pauseButtonLive() const {
        engine::SceneObject* o = rt->scene().find("PauseButton");
        auto* b = o ? o->getComponent<game::GUIItemButton>() : nullptr;
        return b && b->mbRespondsToInput && !b->mbDisabled;
    }
    /// Runs until `moment` holds (at most 15 s).
    bool runUntil(const std::function<bool()>& moment) {
        for (int i = 0; i < 60 * 15; ++i) {
            if (moment()) return true;
            frames(1);
        }
        return false;
    }
    /// Pause, check that everything stands, resume, check that it goes on.
    void pauseAndResume(const char* when) {
        SCOPED_TRACE(when);
        tap("PauseButton");
        ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
        for (int i = 0; i < 120 && !pauseScreenUp(); ++i) frames(1);
        ASSERT_TRUE(pauseScreenUp());
        EXPECT_FALSE(pauseButtonLive()) << "the HUD beneath takes no taps";
        const int thrown = gm->_BallThrownCount;
        const engine::Vec3 at = bowler() ? bowler()->transform().position() : engine::Vec3{0.f};
        run(1.5);
        EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
        EXPECT_EQ(gm->_BallThrownCount, thrown);
        if (bowler()) {
            EXPECT_EQ(bowler()->transform().position(), at);
        }
        tap("PauseButton");  // the HUD's button again: nothing
        EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
        tap("ResumeButton");
        // A resume always returns to the running match, also from the wait before the first ball.
        EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
        run(1.0);
        EXPECT_FALSE(rt->scene().find("PauseScreen(Clone)"));
        EXPECT_TRUE(pauseButtonLive());
    }
    /// The round plays out to its lost screen with both balls counted.
    void finishes() {
        ASSERT_TRUE(waitFor("LevelCompletedScreenFail", 40));
        EXPECT_EQ(gm->_BallThrownCount, 2);
        EXPECT_EQ(rt->report().rounds().size(), 1u);
    }
};

}  // namespace

TEST_F(ScreensPause, PauseAndResumeAtEachMomentOfADelivery) {
    // The start wait, the run-up, the ball on its way, the walk back: each pause holds and each resume goes on.
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    if (gm->_eGameStatesType == game::eGameStates::GameStart) pauseAndResume("start wait");
    ASSERT_TRUE(runUntil([&] { return bowler() && bowler()->_eBOWLINGSTATES == game::BOWLINGSTATES::THROWING && !bowler()->_gBall; }));
    pauseAndResume("run-up");
    ASSERT_TRUE(runUntil([&] { return bowler() && bowler()->_gBall; }));
    pauseAndResume("ball on its way");
    ASSERT_TRUE(runUntil([&] { return bowler() && bowler()->_eBOWLINGSTATES == game::BOWLINGSTATES::GOINGBACK; }));
    pauseAndResume("walk back");
    finishes();
}

TEST_F(ScreensPause, BackKeyPausesTheHudAndResumesFromThePauseScreen) {
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    run(1.2);
    rt->input().pressKey("Escape");
    frames(1);
    rt->input().releaseKey("Escape");
    frames(2);
    ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GamePaused);
    for (int i = 0; i < 120 && !pauseScreenUp(); ++i) frames(1);
    ASSERT_TRUE(pauseScreenUp());
    rt->input().pressKey("Escape");
    frames(1);
    rt->input().releaseKey("Escape");
    frames(2);
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    finishes();
}

TEST_F(ScreensPause, NoPauseOnceTheRoundIsOver) {
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    ASSERT_TRUE(runUntil([&] { return rt->scene().find("RoundFinishedPopup(Clone)") != nullptr; }));
    tap("PauseButton");
    EXPECT_NE(gm->_eGameStatesType, game::eGameStates::GamePaused);
    EXPECT_FALSE(rt->scene().find("PauseScreen(Clone)"));
    finishes();
}

TEST_F(ScreensPause, RestartOpensTheLevelAgainAndQuitLeadsHome) {
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    run(1.2);
    tap("PauseButton");
    for (int i = 0; i < 120 && !pauseScreenUp(); ++i) frames(1);
    tap("RestartButton");
    passLevelLoading();
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    EXPECT_FALSE(rt->scene().find("PauseScreen(Clone)"));
    run(0.2);
    EXPECT_EQ(gm->CurrentballCountStatus(), 2);
    EXPECT_EQ(gm->_BallThrownCount, 0);
    tap("StartButton");
    ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
    run(1.2);
    tap("PauseButton");
    for (int i = 0; i < 120 && !pauseScreenUp(); ++i) frames(1);
    tap("QuitButton");
    // Quitting leads home to the main menu.
    ASSERT_TRUE(waitFor("MainScreen"));
    EXPECT_EQ(gui->LevelIndexStatus(), 1);
    EXPECT_TRUE(rt->report().rounds().empty());
}
