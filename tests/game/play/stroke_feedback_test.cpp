// What the player hears and sees of a stroke: the bat cracks when it meets the ball; a stroke that sweeps
// through without the ball ends with a swish and a short "MISS" over the batsman, and the bat's path shows as a
// ribbon only while a stroke is swung.
#include "batting_fixture.h"

#include "engine/render/trail_renderer.h"
#include "game/streets/score_text_handler.h"

using namespace batting_test;

namespace {

const std::string kCrack = "Bat crack";
const std::string kMiss = "Swing miss";
constexpr int kReleaseFrame = 32;  // frames from the ball's creation to a swipe that meets it

int missCues(engine::Scene& s) {
    int n = 0;
    for (game::scoreTextHandler* t : s.findComponents<game::scoreTextHandler>(true))
        if (t->object().name() == "MissCue" && !t->object().destroyRequested()) ++n;
    return n;
}

}  // namespace

TEST_F(Batting, StrokeThatMeetsTheBallCracksAndIsNoMiss) {
    startMatch();
    auto& board = box("Board", {-2.f, 0.f, 22.f}, {2.4f, 1.2f, 0.2f});
    engine::SceneObject* ball = waitForBall();
    ASSERT_TRUE(ball);
    const engine::Vec2 to = screenOf(board.transform().position() - engine::Vec3(0, 0, 0.1f));
    frames(kReleaseFrame - 5);
    swipe(to + engine::Vec2(0, -140), to);
    auto* trail = rt->scene().find("SwingTrail")->getComponent<engine::TrailRenderer>();
    EXPECT_TRUE(trail->emitting);
    run(0.5);
    EXPECT_TRUE(ball->getComponent<game::BallScriptTest>()->_bHitted);
    EXPECT_EQ(heard(kCrack), 1);
    run(batsman()->animationWaitingTime);
    EXPECT_TRUE(batsman()->mIsIdle);
    EXPECT_FALSE(trail->emitting);
    EXPECT_EQ(heard(kMiss), 0);
    EXPECT_EQ(missCues(rt->scene()), 0);
}

TEST_F(Batting, StrokeThatMissesEndsWithASwishAndAMissCue) {
    startMatch();
    ASSERT_TRUE(waitForBall());
    swipe({640, 200}, {640, 330});  // far too early: the bat sweeps through long before the ball arrives
    ASSERT_FALSE(batsman()->mIsIdle);
    EXPECT_TRUE(batsman()->isSwingingUntouched());
    auto* trail = rt->scene().find("SwingTrail")->getComponent<engine::TrailRenderer>();
    run(0.2);
    EXPECT_TRUE(trail->emitting);
    EXPECT_FALSE(trail->points().empty());  // the swing itself shows
    EXPECT_EQ(heard(kMiss), 0);
    run(batsman()->animationWaitingTime);
    EXPECT_EQ(heard(kMiss), 1);
    EXPECT_EQ(heard(kCrack), 0);
    EXPECT_EQ(missCues(rt->scene()), 1);
    EXPECT_FALSE(trail->emitting);
    run(1.0);
    EXPECT_EQ(missCues(rt->scene()), 0);  // the cue fades away by itself

    // Taking guard at the start of the round is no stroke: no cue for it.
    EXPECT_EQ(heard(kMiss), 1);
}
