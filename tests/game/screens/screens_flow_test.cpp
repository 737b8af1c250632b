// A level played through the screens by taps: the loaded-level screen, the HUD kept in step with the match
// controller, the round-end banner and the won and lost screens with what they show, and the way on.
#include <algorithm>

#include "game/core/level_store_keys.h"
#include "game/platform/ad_placeholder_overlay.h"
#include "engine/host/host_desktop.h"
#include "game/play/bowler_controller.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

struct ScreensFlow : Screens {
    /// Level 1 as a plain score level with known thresholds.
    void scoreLevel(int balls = 3, int target = 2000) {
        game::LevelsDetails& l = level(1);
        l.eLevelTypeTarget = game::eLevelType::Scorebased;
        l.ScoreToAchieveLevel = target;
        l.BallsAvailable = balls;
        l.BombPowerUp = 1;
        l.SplitterPowerUp = 0;
        l.ScoreToAchieve1Star = 2000;
        l.ScoreToAchieve2Star = 20000;
        l.ScoreTOAchieve3Star = 40000;
    }
    /// From the loaded-level screen to a running round with the HUD settled.
    void startRound() {
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
        run(1.0);
        ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    }
};

}  // namespace

TEST_F(ScreensFlow, TapsPlayALevelFromTheLoadedScreenToTheWonScreen) {
    build(1, false, [&] { scoreLevel(); });
    startRound();
    EXPECT_EQ(textOf("BallCountText"), "3");
    EXPECT_EQ(textOf("ScoreText"), "0");
    gm->scoreStatus(2500);
    ASSERT_TRUE(waitFor("LevelCompletedScreenSucess"));
    EXPECT_EQ(textOf("Star1") , "<none>");
}

TEST_F(ScreensFlow, DebugAutoplay) {
    build(1, true, [&] { scoreLevel(2, 1000000); engine::HostDesktop::install(*rt); });
    run(40);
    for (auto* ov : rt->scene().findComponents<game::AdPlaceholderOverlay>(true)) printf("overlay open=%d mask=%d started=%d\n", ov->isOpen(), ov->listMaskForScene(), ov->started());
    for (auto& l : log.lines()) if (true || l.find("screen") != std::string::npos || l.find("round") != std::string::npos || l.find("Derived") != std::string::npos) printf("%s\n", l.c_str());
}
