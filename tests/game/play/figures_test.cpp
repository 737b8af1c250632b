// The bowler and the batsman on a running match: a pause freezes both figures' clips where they are and a
// resume carries them on at their speeds; the bowler bowls once per ball and the run-up after the last ball
// ends the round without a new ball, the bowler celebrating and the batsman hanging his head; the batsman
// takes guard and is back in his stance 1 s later; Replay clears the figures away.
#include "batting_fixture.h"

using namespace batting_test;

namespace {

float clipTime(game::BowlerController* b) { return b->animation()->state(b->mStrCurrentAnimation)->time(); }
float clipTime(game::PlayerAnimControll* b) { return b->animation()->state(b->mStrCurrentAnimation)->time(); }

}  // namespace

TEST_F(Batting, PauseFreezesBothFiguresAndResumeCarriesOn) {
    startMatch();  // in the run-up, the ball not yet let go
    ASSERT_EQ(bowler()->mStrCurrentAnimation, "ThrowingAnimation");
    const float bowlerAt = clipTime(bowler()), batsmanAt = clipTime(batsman());
    const engine::Vec3 bowlerPos = bowler()->transform().position();
    const std::string batsmanClip = batsman()->mStrCurrentAnimation;

    gm->UpdaatingGameStates(game::eGameStates::GamePaused);
    run(1.0);
    EXPECT_EQ(bowler()->animation()->state("ThrowingAnimation")->speed(), 0.f);
    EXPECT_NEAR(clipTime(bowler()), bowlerAt, 1e-5f);
    EXPECT_NEAR(clipTime(batsman()), batsmanAt, 1e-5f);
    EXPECT_EQ(bowler()->transform().position(), bowlerPos);
    EXPECT_FALSE(bowledBall());  // no release while frozen

    gm->UpdaatingGameStates(game::eGameStates::GameResume);
    EXPECT_EQ(bowler()->animation()->state("ThrowingAnimation")->speed(), bowler()->mfThrowingAnimSpeed);
    EXPECT_EQ(batsman()->mStrCurrentAnimation, batsmanClip);
    run(0.1);
    EXPECT_NEAR(clipTime(bowler()), bowlerAt + 0.1f * bowler()->mfThrowingAnimSpeed, 0.02f);
    EXPECT_GT(bowler()->transform().position().z, bowlerPos.z - 2.f);
    EXPECT_LT(bowler()->transform().position().z, bowlerPos.z);  // running in again
}

TEST_F(Batting, OneBallPerRunUpUntilTheBallsRunOut) {
    host->catalogue()._LevelsDetails[0].BallsAvailable = 2;
    startMatch();
    engine::Ref<engine::SceneObject> first = waitForBall();
    ASSERT_TRUE(first);
    run(0.1);
    EXPECT_EQ(gm->_BallThrownCount, 1);
    run(2.0);
    EXPECT_FALSE(first);  // went past the batsman
    engine::Ref<engine::SceneObject> second = waitForBall();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    run(0.1);
    EXPECT_EQ(gm->_BallThrownCount, 2);
    EXPECT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    run(2.0);
    EXPECT_FALSE(second);

    // The next run-up's round check ends the round: no third ball.
    EXPECT_FALSE(waitForBall(7.0));
    // Round over (and, once the result screen is in, the match controller has moved on to time over).
    EXPECT_TRUE(gm->_eGameStatesType == game::eGameStates::GameRoundOff ||
                gm->_eGameStatesType == game::eGameStates::GameTimeOver);
    EXPECT_EQ(gm->_BallThrownCount, 2);
    EXPECT_EQ(bowler()->mStrCurrentAnimation, "Winning");
    EXPECT_TRUE(bowler()->stoppedForGood());
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "Loosing");

    // Replay clears both figures and any ball away.
    gm->UpdaatingGameStates(game::eGameStates::GameReplay);
    frames(1);
    EXPECT_EQ(rt->scene().find("Bowler"), nullptr);
    EXPECT_EQ(rt->scene().find("Batsman"), nullptr);
    EXPECT_EQ(rt->scene().find("BallTest(Clone)"), nullptr);
}

TEST_F(Batting, BatsmanTakesGuardThenSettlesIntoHisStance) {
    host->startLevel(1);
    run(host->mfLoadedScreenTime + 0.05);
    ASSERT_TRUE(batsman());
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "Starting");
    run(0.9);
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "Starting");
    run(0.1);  // 1 s after taking guard, without any swipe
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "BlendingToHittingGround");
    run(0.15);
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "HeadUpToBat");
    EXPECT_TRUE(batsman()->mIsIdle);
}
