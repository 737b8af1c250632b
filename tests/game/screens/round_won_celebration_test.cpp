// The won round's celebration on the success screen: nothing while the screen comes in; once it settles,
// confetti from both corners, a burst on each star won (none on stars not won), and coins that fly from the
// earned-coins icon to the wallet and land there; everything gone again a few seconds later.
#include "engine/scene/transform.h"
#include "game/effects/coin_fly_in.h"
#include "game/effects/round_won_celebration.h"
#include "game/effects/screen_burst.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

struct Celebration : Screens {
    void winLevelOne() {
        build(1, false, [&] {
            game::LevelsDetails& l = level(1);
            l.eLevelTypeTarget = game::eLevelType::Scorebased;
            l.ScoreToAchieveLevel = 100;
            l.BallsAvailable = 3;
            l.BombPowerUp = l.SplitterPowerUp = 0;
        });
        ASSERT_TRUE(waitFor("LevelLoadedScreen"));
        tap("StartButton");
        ASSERT_TRUE(waitFor("TimeAttackHUDScreen"));
        run(1.2);
        gm->scoreStatus(500);
    }
    int count(const char* prefix) const {
        int n = 0;
        for (auto* b : rt->scene().findComponents<game::ScreenBurst>())
            if (b->object().name().rfind(prefix, 0) == 0 && !b->object().destroyRequested()) ++n;
        return n;
    }
};

TEST_F(Celebration, TheSettledWonScreenCelebratesAndTheCoinsLandInTheWallet) {
    winLevelOne();
    // While the screen comes in there is nothing yet.
    for (int i = 0; i < 60 * 20 && showing() != "LevelCompletedScreenSucess(Clone)"; ++i) frames(1);
    ASSERT_EQ(showing(), "LevelCompletedScreenSucess(Clone)");
    auto* party = mainScreen()->getComponent<game::RoundWonCelebration>();
    ASSERT_TRUE(party);
    EXPECT_FALSE(party->celebrated());
    EXPECT_EQ(count("ConfettiBurst"), 0);
    ASSERT_TRUE(waitFor("LevelCompletedScreenSucess"));
    frames(2);
    ASSERT_TRUE(party->celebrated());
    EXPECT_EQ(count("ConfettiBurst"), 2) << "one from each lower corner";

    int starsWon = 0;
    for (const char* s : {"Star1", "Star2", "Star3"})
        if (rt->scene().find(s) && rt->scene().find(s)->activeInHierarchy()) ++starsWon;
    ASSERT_GT(gui->CurrentLevelCoin(), 0);
    run(0.9);
    EXPECT_EQ(count("StarBurst"), starsWon) << "a burst on each star won";
    game::CoinFlyIn* coins = rt->scene().findComponent<game::CoinFlyIn>();
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->mvFrom, centreOf("CoinEarnedIcon"));
    EXPECT_EQ(coins->mvTo, centreOf("WalletIcon"));
    EXPECT_GE(coins->miCount, 3);
    EXPECT_LE(coins->miCount, 10);
    const int flying = coins->miCount;
    engine::Ref<game::CoinFlyIn> alive = coins;
    int landed = 0;
    coins->onCoinLanded = [&](int n) { landed = n; };
    run(coins->lifeSeconds());
    EXPECT_EQ(landed, flying) << "every coin lands";
    EXPECT_FALSE(alive) << "and the fly-in goes once the last has landed";
    run(3);
    EXPECT_EQ(count(""), 0) << "the celebration leaves nothing behind";
}

TEST_F(Celebration, LeavingTheScreenEarlyTakesTheEffectsAlong) {
    winLevelOne();
    ASSERT_TRUE(waitFor("LevelCompletedScreenSucess", 20));
    frames(2);
    ASSERT_GT(count(""), 0);
    tap("ReplayButton");
    run(1.5);
    EXPECT_EQ(count(""), 0);
    EXPECT_EQ(rt->scene().findComponent<game::CoinFlyIn>(), nullptr);
}

}  // namespace
