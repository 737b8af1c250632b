/*
 * Prints how the bowled ball travels beside a point on the bat, then swipes at eight different
 * moments and prints when, if ever, the ball becomes the one to hit. Beyond requiring a ball to
 * appear, nothing is asserted, so a run is judged by reading its output.
 */
#include "batting_fixture.h"
#include <cstdio>
using namespace batting_test;
TEST_F(Batting, ExploreTiming) {
    startMatch();
    engine::SceneObject* ball = waitForBall();
    ASSERT_TRUE(ball);
    auto* bat = batsman()->object().findDeep("bat");
    std::printf("ball created at %.2f %.2f %.2f\n", ball->transform().position().x, ball->transform().position().y, ball->transform().position().z);
    for (int i = 0; i < 80 && bowledBall(); ++i) {
        rt->frame(kFrame);
        auto p = ball->transform().position();
        auto b = bat->transform().transformPoint({0,-0.46f,0});
        std::printf("%2d ball %.2f %.2f %.2f  bat %.2f %.2f %.2f\n", i, p.x,p.y,p.z, b.x,b.y,b.z);
    }
}
TEST_F(Batting, ExploreStrike) {
    for (int lead : {-30,-26,-22,-18,-14,-10,-6,-2}) {
        SetUp();
        startMatch();
        engine::SceneObject* ball = waitForBall();
        ASSERT_TRUE(ball);
        // frames until ball passes; swipe so that release lands at frame index `k`
        int struck = -1;
        // ball takes ~ N frames: run to a given frame then swipe (5 frames)
        engine::Vec2 to = screenOf({-2, 2, 25}), from = to + engine::Vec2(0, -150);
        // Leads of -30 to -2 give release frames 10 to 38, so the swipe begins 5 to 33 frames
        // after the ball appears.
        int k = 40 + lead;
        frames(std::max(0, k - 5));
        auto y = ball->transform().position().y;
        swipe(from, to);
        for (int i = 0; i < 60; ++i) { if (gm->BallToHit.get() == ball) { struck = i; break; } rt->frame(kFrame); }
        std::printf("lead %d: release frame %d (ball y %.2f at press) struck=%d\n", lead, k, y, struck);
    }
}
