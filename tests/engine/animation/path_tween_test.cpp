// Path tweens through the real frame loop: arrival at the duration (or from a speed), completion call-backs,
// loops, smooth paths through their points, facing along the path, and pausing every tween at once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/path_tween.h"
#include "engine/app/runtime.h"

using namespace engine;

namespace {

struct Finish : Component {
    int heard = 0;
    Finish() {
        onMessage("Arrived", [this](const std::string&) { ++heard; });
    }
};

struct PathTweenTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    // An L-shaped path 20 m long.
    std::vector<Vec3> ell{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

    PathTween& tween(const std::string& name) {
        auto& o = rt.scene().createObject(name);
        auto& t = o.addComponent<PathTween>();
        t.points = ell;
        return t;
    }
    void run(double seconds, double dt = 0.125) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) rt.frame(dt);
    }
};

void expectAt(const PathTween& t, Vec3 p) {
    const Vec3 at = t.transform().position();
    EXPECT_NEAR(at.x, p.x, 1e-4);
    EXPECT_NEAR(at.y, p.y, 1e-4);
    EXPECT_NEAR(at.z, p.z, 1e-4);
}

}  // namespace

TEST_F(PathTweenTest, ReachesItsEndAtItsDurationAndCompletesOnce) {
    PathTween& t = tween("Heli");
    auto& finish = t.object().addComponent<Finish>();
    t.duration = 2.f;
    t.completeMessage = "Arrived";
    int calls = 0;
    t.onComplete = [&] { ++calls; };
    run(1.0);
    expectAt(t, {10, 0, 0});  // halfway along the length: the corner
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(calls, 0);
    run(1.0);
    expectAt(t, {10, 0, 10});
    EXPECT_TRUE(samePosition(t.transform().position(), ell.back()));  // exactly on the last point
    EXPECT_FALSE(t.isPlaying());
    run(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finish.heard, 1);
}

TEST_F(PathTweenTest, SpeedSetsTheDurationAndEasingShapesTheWay) {
    PathTween& t = tween("Van");
    t.speed = 5.f;  // 20 m at 5 m/s
    t.ease = Ease::InQuad;
    run(0.125);
    EXPECT_FLOAT_EQ(t.pathDuration(), 4.f);
    run(1.875);  // half the time, a quarter of the way
    expectAt(t, {5, 0, 0});
    run(2.0);
    expectAt(t, {10, 0, 10});
    EXPECT_FALSE(t.isPlaying());
    struct Case {
        Ease ease;
        float at, expected;
    };
    for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutQuad, 0.25f, 0.125f},
                   Case{Ease::InSine, 1.f, 1.f}, Case{Ease::OutSine, 0.f, 0.f}, Case{Ease::InOutSine, 0.5f, 0.5f}})
        EXPECT_NEAR(applyEase(c.ease, c.at), c.expected, 1e-6);
}

TEST_F(PathTweenTest, LoopsAndPingPongsNeverComplete) {
    PathTween& loop = tween("Loop");
    PathTween& pong = tween("Pong");
    loop.loop = TweenLoop::Loop;
    pong.loop = TweenLoop::PingPong;
    int ends = 0;
    loop.onComplete = pong.onComplete = [&] { ++ends; };
    loop.duration = pong.duration = 2.f;
    run(3.0);  // one and a half passes
    expectAt(loop, {10, 0, 0});
    expectAt(pong, {10, 0, 0});
    run(0.5);
    expectAt(loop, {10, 0, 5});
    expectAt(pong, {5, 0, 0});  // on the way back
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_TRUE(pong.isPlaying());
    EXPECT_EQ(ends, 0);
}

TEST_F(PathTweenTest, SmoothPathFromAPathObjectPassesThroughItsPointsAndFacesAlong) {
    auto& path = rt.scene().createObject("HeliPath");
    for (Vec3 p : ell) rt.scene().createObject("p", &path).transform().setPosition(p + Vec3(0, 5, 0));
    PathTween& t = tween("Heli");
    t.points.clear();
    t.pathName = "HeliPath";
    t.fromCurrentPosition = true;  // starts from (0, 0, 0), below the first point
    t.curve = PathCurve::Smooth;
    t.orientToPath = true;
    t.lookAhead = 0.1f;
    t.duration = 4.f;
    float closest = 1e9f;
    for (int i = 0; i < 4 * 64; ++i) {
        rt.frame(1.0 / 64);
        closest = std::min(closest, glm::length(t.transform().position() - Vec3(10, 5, 0)));
    }
    EXPECT_LT(closest, 0.2f);  // it goes round the corner point
    expectAt(t, {10, 5, 10});
    EXPECT_GT(t.transform().forward().z, 0.9f);  // facing along the last stretch (+Z)
}

TEST_F(PathTweenTest, PauseAllFreezesEveryRunningTweenAndResumeAllGoesOn) {
    PathTween& a = tween("A");
    PathTween& b = tween("B");
    a.duration = 2.f;
    b.duration = 4.f;
    run(1.0);
    PathTween::pauseAll(rt.scene());
    const Vec3 pa = a.transform().position(), pb = b.transform().position();
    run(3.0);
    EXPECT_EQ(a.transform().position(), pa);
    EXPECT_EQ(b.transform().position(), pb);
    EXPECT_TRUE(a.isPaused());
    EXPECT_TRUE(b.isPlaying());
    PathTween::resumeAll(rt.scene());
    run(1.0);
    expectAt(a, {10, 0, 10});
    EXPECT_FALSE(a.isPlaying());
    expectAt(b, {10, 0, 0});
}
