// The easing curves at the start, middle and end of every kind, and what a wrapper does to its action.
#include <cmath>

#include "game/actions/action_move.h"
#include "game/actions/action_scale_to.h"
#include "game/actions/ease_cubic.h"
#include "game/actions/ease_elastic.h"
#include "game/actions/ease_exponential.h"
#include "game/actions/ease_none.h"
#include "tests/game/actions/action_test_fixture.h"

using namespace game;
using game::test::ActionsTest;

namespace {

enum class Kind { Cubic, Exponential, Elastic };
struct CurveCase {
    Kind kind;
    EaseType type;
    float duration;  // cubic only
    float r;
    float expected;
};

// The last argument is what a curve returns for a direction it does not know. No case expects -1,
// so a direction that falls through fails the comparison instead of passing by chance.
float curveOf(const CurveCase& c) {
    switch (c.kind) {
    case Kind::Cubic: return easeCubicCurve(c.type, c.r, c.duration, -1.f);
    case Kind::Exponential: return easeExponentialCurve(c.type, c.r, -1.f);
    case Kind::Elastic: return easeElasticCurve(c.type, c.r, kElasticPeriod, -1.f);
    }
    return -1.f;
}

class EaseCurve : public ::testing::TestWithParam<CurveCase> {};

constexpr auto In = EaseType::EaseIn;
constexpr auto Out = EaseType::EaseOut;
constexpr auto InOut = EaseType::EaseInOut;

}  // namespace

TEST_P(EaseCurve, ValueAtStartMiddleAndEnd) {
    const auto c = GetParam();
    // The expected values are rounded decimals, so they are compared with a small tolerance.
    EXPECT_NEAR(curveOf(c), c.expected, 2e-5f);
}

// For a cubic of 2 s the exponent is 0.5 going in (0.25 gives 0.5) and 2 going out (0.5 gives
// 0.25). In-out at 0.25 is half of (2 * 0.25) squared, 0.125. Exponential in at 0.5 is 2^-5 -
// 0.001 = 0.03025, and some exponential curves stop just short of 1. Elastic leaves the 0 to 1
// range on the way, so callers must not take the result as bounded.
INSTANTIATE_TEST_SUITE_P(
    Actions, EaseCurve,
    ::testing::Values(
        // Power curve, exponent 1/duration: a 0.5 s action squares on the way in, square-roots on the way out.
        CurveCase{Kind::Cubic, In, 0.5f, 0.f, 0.f}, CurveCase{Kind::Cubic, In, 0.5f, 0.5f, 0.25f},
        CurveCase{Kind::Cubic, In, 0.5f, 1.f, 1.f}, CurveCase{Kind::Cubic, Out, 0.5f, 0.f, 0.f},
        CurveCase{Kind::Cubic, Out, 0.5f, 0.5f, 0.70710677f}, CurveCase{Kind::Cubic, Out, 0.5f, 1.f, 1.f},
        CurveCase{Kind::Cubic, InOut, 0.5f, 0.f, 0.f}, CurveCase{Kind::Cubic, InOut, 0.5f, 0.5f, 0.5f},
        CurveCase{Kind::Cubic, InOut, 0.5f, 0.25f, 0.125f}, CurveCase{Kind::Cubic, InOut, 0.5f, 1.f, 1.f},
        CurveCase{Kind::Cubic, In, 1.f, 0.5f, 0.5f}, CurveCase{Kind::Cubic, Out, 1.f, 0.5f, 0.5f},
        CurveCase{Kind::Cubic, In, 2.f, 0.25f, 0.5f}, CurveCase{Kind::Cubic, Out, 2.f, 0.5f, 0.25f},
        // Exponential.
        CurveCase{Kind::Exponential, In, 1, 0.f, 0.f}, CurveCase{Kind::Exponential, In, 1, 0.5f, 0.030250f},
        CurveCase{Kind::Exponential, In, 1, 1.f, 0.999f}, CurveCase{Kind::Exponential, Out, 1, 0.f, 0.f},
        CurveCase{Kind::Exponential, Out, 1, 0.5f, 0.96875f}, CurveCase{Kind::Exponential, Out, 1, 1.f, 1.f},
        CurveCase{Kind::Exponential, InOut, 1, 0.f, 0.00048828f},
        CurveCase{Kind::Exponential, InOut, 1, 0.5f, 0.5f},
        CurveCase{Kind::Exponential, InOut, 1, 1.f, 0.99951172f},
        // Elastic, period 0.3.
        CurveCase{Kind::Elastic, In, 1, 0.f, 0.f}, CurveCase{Kind::Elastic, In, 1, 0.5f, -0.015625f},
        CurveCase{Kind::Elastic, In, 1, 1.f, 1.f}, CurveCase{Kind::Elastic, Out, 1, 0.f, 0.f},
        CurveCase{Kind::Elastic, Out, 1, 0.5f, 1.015625f}, CurveCase{Kind::Elastic, Out, 1, 1.f, 1.f},
        CurveCase{Kind::Elastic, InOut, 1, 0.f, 0.f}, CurveCase{Kind::Elastic, InOut, 1, 0.5f, 0.5f},
        CurveCase{Kind::Elastic, InOut, 1, 1.f, 1.f}));

TEST(ActionsEaseDirection, UnknownDirectionKeepsThePreviousValue) {
    // A value outside the enumerators reaches the branch where no direction matches. The last
    // argument comes back untouched, so exact comparison is right here.
    auto bad = static_cast<EaseType>(7);
    EXPECT_EQ(easeCubicCurve(bad, 0.5f, 0.5f, 0.3f), 0.3f);
    EXPECT_EQ(easeExponentialCurve(bad, 0.5f, 0.3f), 0.3f);
    EXPECT_EQ(easeElasticCurve(bad, 0.5f, kElasticPeriod, 0.3f), 0.3f);
}

// Wraps the same move twice. The second wrap comes after the move got its own call-back, to show
// that wrapping takes that call-back over and that wrapping again does not make the end report
// twice.
TEST_F(ActionsTest, WrapperShowsTheEasedValueAndEndsExactlyAtTheEnd) {
    auto& target = object("Target");
    target.transform().setPosition({0, 0, 1});
    auto& move = add<CMoveTo>();
    move.actionWith(&target, {10, 0}, 0.5f);
    auto& ease = add<CEaseCubic>();
    ease.actionWithAction(&move, EaseType::EaseIn);
    int done = 0, moveReports = 0;
    ease.internalAnimationCallBack = [&](CAction*) { ++done; };
    move.internalAnimationCallBack = [&](CAction*) { ++moveReports; };  // replaced by the wrapper below
    ease.actionWithAction(&move, EaseType::EaseIn);
    ease.runAction();
    frames(15);  // r = 0.5
    // Fifteen frames are 0.25 s of 0.5 s. The ease-in exponent is 2, so the target has covered
    // 0.25 of the 10 units; without easing it would stand at 5.
    EXPECT_NEAR(target.transform().position().x, 2.5f, 1e-3f);
    EXPECT_EQ(framesUntil([&] { return done > 0; }), 15);
    // Compared exactly: the last frame must land on the end itself and leave z as it was.
    EXPECT_EQ(target.transform().position(), engine::Vec3(10, 0, 1));
    // The move has finished by now, but its completion went to the wrapper and not to the
    // call-back set on it.
    EXPECT_EQ(moveReports, 0);
    frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionsTest, EveryWrapperEndsWithItsActionAtTheEndValue) {
    auto& target = object("Target");
    auto run = [&](CAction& wrapper, CScaleTo& scale) {
        // The target is shared by the three runs. Without this reset the later ones would start at
        // the end scale and pass without doing anything.
        target.transform().setLocalScale({1, 1, 1});
        int done = 0;
        wrapper.internalAnimationCallBack = [&](CAction*) { ++done; };
        wrapper.runAction();
        // The 0.7 s take about 42 frames; the limit only keeps a wrapper that never completes from
        // running long, and the check on done then fails.
        framesUntil([&] { return done > 0; }, 200);
        EXPECT_EQ(done, 1);
        // The exact match matters most for the exponential ease-in, whose curve gives 0.999 at the
        // end: the scale would stop at about 2.998 if the final value were taken from the curve.
        EXPECT_EQ(target.transform().localScale(), engine::Vec3(3, 2, 1));
        (void)scale;
    };
    // Every wrapper gets a new scale action, so no call-back or progress is left over from the
    // wrapper before it.
    auto makeScale = [&]() -> CScaleTo& {
        auto& s = add<CScaleTo>();
        s.actionWith(&target, {3, 2}, 0.7f);
        return s;
    };
    {
        auto& s = makeScale();
        auto& w = add<CEaseElastic>();
        w.actionWithAction(&s, EaseType::EaseOut);
        run(w, s);
    }
    {
        auto& s = makeScale();
        auto& w = add<CEaseExponential>();
        w.actionWithAction(&s, EaseType::EaseIn);
        run(w, s);
    }
    {
        auto& s = makeScale();
        auto& w = add<CEaseNone>();
        w.actionWithAction(&s);
        run(w, s);
    }
}

TEST_F(ActionsTest, WrapperWithoutActionIgnoresRun) {
    auto& w = add<CEaseCubic>();
    w.runAction();
    frames(100);
    // With nothing to wrap the run is refused outright: the state never becomes running, so a
    // composite holding such a wrapper would wait for it in vain.
    EXPECT_EQ(w.meState, ActionState::ActionNotRunning);
}
