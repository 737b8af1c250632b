// The swipe through the real touch input on a running match: too short a swipe does nothing (the first accepted
// one ends the swipe tutorial), the horizontal direction picks the stroke, a swipe without a ball on its way
// only moves the aim marker, and a swipe that passes over a target and ends on the ground aims where it last
// crossed the target.
#include "batting_fixture.h"

using namespace batting_test;

namespace {

struct SwipeCase {
    float dx;  // start minus end, pixels (positive: the finger moved left)
    const char* stroke;
};

}  // namespace

TEST_F(Batting, ShortSwipeLeavesEverythingAsItWas) {
    startMatch();
    bowler()->setEnabled(false);  // no deliveries of its own
    auto& ball = rt->scene().createObject("Stand-in ball");
    bowler()->_gBall = &ball;  // a ball on its way, without waiting for the bowler
    const engine::Vec3 before = marker->transform().position();

    swipe({640, 200}, {640, 229});  // 29 px
    EXPECT_EQ(gm->_swipeStatus, game::swipeStatus::None);
    EXPECT_EQ(marker->transform().position(), before);
    EXPECT_FALSE(gm->_bswipedBat);
    EXPECT_TRUE(batsman()->mIsIdle);

    swipe({640, 200}, {640, 230});  // 30 px counts: the marker goes down on the ground
    EXPECT_NE(marker->transform().position(), before);
    EXPECT_TRUE(gm->_bswipedBat);
    EXPECT_FALSE(batsman()->mIsIdle);
}

TEST_F(Batting, SwipesAreMeasuredInReferencePixels) {
    // On a screen twice the reference size a swipe needs twice the pixels: 30 reference pixels are 60 here.
    rt->context().screen.width = 1470;
    rt->context().screen.height = 1100;
    startMatch();
    bowler()->setEnabled(false);
    auto& ball = rt->scene().createObject("Stand-in ball");
    bowler()->_gBall = &ball;
    swipe({700, 400}, {700, 459});
    EXPECT_FALSE(gm->_bswipedBat);
    EXPECT_TRUE(batsman()->mIsIdle);
    // 30 pixels to the left are 15 reference pixels: too little for a pull, so the straight "OnDrive".
    swipe({700, 400}, {670, 460});
    EXPECT_TRUE(gm->_bswipedBat);
    EXPECT_EQ(batsman()->mStrCurrentAnimation, "OnDrive");
}

TEST_F(Batting, HorizontalDirectionPicksTheStroke) {
    startMatch();
    bowler()->setEnabled(false);  // no deliveries of its own
    auto& ball = rt->scene().createObject("Stand-in ball");
    bowler()->_gBall = &ball;
    const SwipeCase cases[] = {
        {20, "PullShot"},  {21, "PullShot"},        {19, "OnDrive"},       {0, "OnDrive"},
        {-20, "OnDrive"},  {-21, "StraightDrive"}, {-80, "StraightDrive"}, {80, "PullShot"},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.dx);
        ASSERT_TRUE(batsman()->mIsIdle);
        const engine::Vec2 to{600, 420};
        swipe(to + engine::Vec2(c.dx, -120), to);
        EXPECT_EQ(batsman()->mStrCurrentAnimation, c.stroke);
        EXPECT_TRUE(batsman()->animation()->isPlaying(c.stroke));
        EXPECT_TRUE(gm->_bswipedBat);
        // A second swipe during the stroke changes nothing; the stroke's end clears the swing.
        swipe(to + engine::Vec2(-c.dx, -120), to);
        EXPECT_EQ(batsman()->mStrCurrentAnimation, c.stroke);
        run(batsman()->animationWaitingTime + 0.1);
        EXPECT_FALSE(gm->_bswipedBat);
        EXPECT_TRUE(batsman()->mIsIdle);
    }
}

TEST_F(Batting, WithoutABallTheSwipeOnlyAims) {
    startMatch();
    bowler()->setEnabled(false);
    ASSERT_FALSE(bowledBall());
    box("Van", {-3, 0, 22}, {3, 2, 2});
    run(0.05);
    const engine::Vec2 at = screenOf({-3, 0, 21});
    swipe(at + engine::Vec2(0, -150), at);
    EXPECT_NEAR(marker->transform().position().z, 21.f, 1e-3f);  // on the van's face
    EXPECT_FALSE(gm->_bswipedBat);
    EXPECT_TRUE(batsman()->mIsIdle);
}

TEST_F(Batting, SwipeEndingOnTheGroundAimsWhereItLastCrossedATarget) {
    startMatch();
    box("Van", {-3, 0, 22}, {3, 2, 2});
    run(0.05);
    // Up the screen: ground, then over the van's face, then off its top onto the ground behind it.
    const engine::Vec2 onGround = screenOf({-3, -1.05f, 7});
    const engine::Vec2 backOnGround = screenOf({-3, -1.05f, 11});
    ASSERT_GE(glm::length(backOnGround - onGround), 30.f);
    const engine::Vec2 onVanLow = screenOf({-3, -0.5f, 21});
    const engine::Vec2 onVanHigh = screenOf({-3, 0.8f, 21});
    rt->input().pressTouch(0, onGround);
    rt->frame(kFrame);
    for (engine::Vec2 p : {onVanLow, onVanHigh}) {
        rt->input().moveTouch(0, p);
        rt->frame(kFrame);
    }
    const engine::Vec2 beyond = onVanHigh + engine::Vec2(0, -2);  // still the van: last point on it
    rt->input().moveTouch(0, beyond);
    rt->frame(kFrame);
    const engine::Vec3 lastOnVan = gm->ObjectsForHitting.prevPositionHittingPoint;
    EXPECT_EQ(gm->ObjectsForHitting.PrevTransform.get()->name(), "Van");
    rt->input().releaseTouch(0, backOnGround);  // let go over the ground
    rt->frame(kFrame);
    EXPECT_LT(glm::length(marker->transform().position() - lastOnVan), 1e-4f);
    EXPECT_NEAR(marker->transform().position().z, 21.f, 1e-3f);
    EXPECT_FALSE(gm->ObjectsForHitting.PrevTransform);
}
