// The bowled ball on a running match: it counts as bowled from its creation, pitches with the bounce sound
// and, left alone, is removed where it gets past the batsman; struck through the real swipe and bat, it flies
// as a free body to the aim marker at the launch angle the marker's height picks, and a pause in mid-air
// keeps its flight.
#include "batting_fixture.h"

#include "engine/physics/rigidbody.h"

using namespace batting_test;

namespace {

const std::string kBounce = "April 1-Cricket sfx- -Ball bounce on the ground";
/// Frames from the ball's creation to the frame the swipe is let go, for a stroke that meets it.
constexpr int kReleaseFrame = 32;

struct LandingCase {
    engine::Vec3 board;  // centre of a target board facing the batsman
    float angle;         // launch angle its height picks
};

}  // namespace

TEST_F(Batting, UnstruckBallPitchesPassesTheBatsmanAndIsRemoved) {
    startMatch();
    engine::SceneObject* ball = waitForBall();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->name(), "BallTest(Clone)");
    rt->frame(kFrame);
    EXPECT_EQ(gm->_BallThrownCount, 1);  // bowled from the moment it exists
    auto* script = ball->getComponent<game::BallScriptTest>();
    engine::Ref<engine::SceneObject> alive = ball;
    engine::Vec3 last{0.f}, pitched{0.f};
    float lowest = 10;
    for (int i = 0; i < 200 && alive; ++i) {
        last = ball->transform().position();
        lowest = std::min(lowest, last.y);
        pitched = script->_vInitialBallPositions;
        rt->frame(kFrame);
    }
    EXPECT_FALSE(alive);
    EXPECT_LT(lowest, -0.9f);
    EXPECT_LT(glm::length(pitched - engine::Vec3(-2.5f, -1.f, 8.f)), 1e-4f);  // pitched on the pitching point
    EXPECT_LT(glm::length(last - engine::Vec3(-4.5f, 0.8f, 5.f)), 0.15f);
    EXPECT_EQ(heard(kBounce), 1);
    EXPECT_FALSE(bowledBall());
    EXPECT_EQ(gm->_BallThrownCount, 1);
}

TEST_F(Batting, StruckBallFliesToTheMarkerAtTheAngleOfItsHeight) {
    const LandingCase cases[] = {
        {{-3.f, -2.6f, 24.f}, 10.f},
        {{-2.f, 0.f, 22.f}, 15.f},
        {{-6.f, 4.f, 24.f}, 25.f},
        {{0.f, 7.f, 26.f}, 35.f},
    };
    startMatch();
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.angle);
        auto& board = box("Board", c.board, {2.4f, 1.2f, 0.2f});
        engine::SceneObject* ball = waitForBall();
        ASSERT_TRUE(ball);
        const engine::Vec3 face = c.board - engine::Vec3(0, 0, 0.1f);
        const engine::Vec2 to = screenOf(face);
        ASSERT_GT(to.y, 0.f);
        ASSERT_LT(to.y, 720.f);
        frames(kReleaseFrame - 5);
        swipe(to + engine::Vec2(0, -140), to);
        EXPECT_LT(glm::length(marker->transform().position() - face), 1e-3f);

        engine::Ref<engine::SceneObject> alive = ball;
        float closest = 1e9f;
        int flight = 0;
        for (; flight < 180 && alive; ++flight) {
            rt->frame(kFrame);
            if (alive) closest = std::min(closest, glm::length(ball->transform().position() - face));
        }
        EXPECT_EQ(gm->Projectileangle, c.angle);
        EXPECT_LT(closest, 0.3f);
        EXPECT_FALSE(alive);  // ended on the board, or at the end of its 2 s life
        EXPECT_LE(flight, 140);
        rt->scene().destroy(board);
        run(0.1);
    }
}

TEST_F(Batting, PauseInMidAirKeepsTheFlight) {
    startMatch();
    engine::SceneObject* ball = waitForBall();
    ASSERT_TRUE(ball);
    const engine::Vec2 to = screenOf({-2, 1, 24});
    frames(kReleaseFrame - 5);
    swipe(to + engine::Vec2(0, -140), to);
    frames(30);
    ASSERT_EQ(gm->BallToHit.get(), ball);
    auto* rb = ball->getComponent<engine::Rigidbody>();
    const engine::Vec3 v = rb->velocity(), at = ball->transform().position();
    gm->UpdaatingGameStates(game::eGameStates::GamePaused);
    run(1.0);
    EXPECT_LT(glm::length(ball->transform().position() - at), 0.02f);
    gm->UpdaatingGameStates(game::eGameStates::GameResume);
    frames(1);
    EXPECT_LT(glm::length(rb->velocity() - v), 0.25f);
    EXPECT_FALSE(rb->isKinematic());
}
