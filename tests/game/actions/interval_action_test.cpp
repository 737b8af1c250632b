// The timed leaf actions: where the target is on given frames, exact end values, and what is kept.
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/actions/action_bezier.h"
#include "game/actions/action_change_color.h"
#include "game/actions/action_move.h"
#include "game/actions/action_rotate.h"
#include "game/actions/action_scale_to.h"
#include "tests/game/actions/action_test_fixture.h"

using namespace game;
using game::test::ActionsTest;
using engine::Vec2;
using engine::Vec3;

TEST_F(ActionsTest, MoveToIsHalfWayAtHalfTimeAndExactlyAtTheEndOnItsCompletionFrame) {
    dt = 0.02;
    auto& target = object("Target");
    target.transform().setPosition({0, 0, 7});
    auto& move = add<CMoveTo>();
    move.actionWith(&target, {3, 4}, 1.f);
    // The call-back sees frame by reference, and the loops below use it as their counter, so it
    // records the number of the frame being stepped. That is why they call rt.frame directly.
    int doneFrame = -1, frame = 0;
    Vec3 atDone{0.f};
    move.internalAnimationCallBack = [&](CAction*) {
        doneFrame = frame;
        // Read inside the call-back to prove that the end position is already in place when
        // completion is reported.
        atDone = target.transform().position();
    };
    move.runAction();
    for (frame = 1; frame <= 25; ++frame) rt.frame(dt);
    EXPECT_NEAR(target.transform().position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(target.transform().position().y, 2.f, 1e-4f);
    // Carries on from frame 26, where the first loop left the counter, and stops once the
    // call-back has run.
    for (; frame <= 60 && doneFrame < 0; ++frame) rt.frame(dt);
    EXPECT_EQ(doneFrame, 50);
    EXPECT_EQ(atDone, Vec3(3, 4, 7));
    EXPECT_EQ(move.meState, ActionState::ActionComplete);
}

TEST_F(ActionsTest, MoveToItsOwnStartCompletesAfterItsDurationWithoutMoving) {
    dt = 0.02;
    auto& target = object("Target");
    target.transform().setPosition({2, 2, 1});
    auto& move = add<CMoveTo>();
    move.actionWith(&target, {2, 2}, 0.5f);
    int done = 0;
    move.internalAnimationCallBack = [&](CAction*) { ++done; };
    move.runAction();
    // 0.5 s at 0.02 s a frame. A move over no distance still takes its full time, so a sequence
    // around it keeps its timing.
    EXPECT_EQ(framesUntil([&] { return done > 0; }), 25);
    EXPECT_EQ(target.transform().position(), Vec3(2, 2, 1));
}

TEST_F(ActionsTest, MoveByEndsAtStartPlusOffsetTakenAtRun) {
    auto& target = object("Target");
    auto& move = add<CMoveBy>();
    move.actionWith(&target, {1, -2}, 0.25f);
    target.transform().setPosition({5, 5, 3});  // read at runAction, not at configuration
    move.runAction();
    frames(20);
    // The start (5, 5) plus the offset (1, -2); had the start been read at configuration, the end
    // would differ. Twenty frames leave room beyond the 15 the move needs.
    EXPECT_EQ(target.transform().position(), Vec3(6, 3, 3));
}

TEST_F(ActionsTest, RotateToInterpolatesEulerAnglesWithoutWrapping) {
    dt = 0.02;
    auto& target = object("Target");
    target.transform().setEulerAngles({0, 0, 350});
    auto& rot = add<CRotateTo>();
    rot.actionWith(&target, {0, 0, 10}, 1.f);
    rot.runAction();
    frames(25);
    // Half way from 350 to 10 by plain numbers is 180. The short way round would pass through 0
    // instead. The check reads the angles held by the action, where 350 and -10 stay distinct.
    EXPECT_NEAR(rot.mvRot3d.z, 180.f, 1e-2f);
    frames(30);
    EXPECT_EQ(rot.mvRot3d, Vec3(0, 0, 10));
}

TEST_F(ActionsTest, RotateFromToCompletesAtOnceWhenItsTargetIsGone) {
    auto& target = object("Target");
    auto& rot = add<CRotateFromTo>();
    rot.actionWith(&target, {0, 0, 0}, {0, 90, 0}, 5.f);
    int done = 0;
    rot.internalAnimationCallBack = [&](CAction*) { ++done; };
    rot.runAction();
    frames(1);
    // Destruction is deferred, so the action still finds its target during the next frame and
    // notices the loss in the one after, long before its 5 s are over.
    rt.scene().destroy(target);
    frames(1);  // destroyed at the end of this frame
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(ActionsTest, ScaleToKeepsTheZScale) {
    auto& target = object("Target");
    target.transform().setLocalScale({1, 1, 5});
    auto& scale = add<CScaleTo>();
    scale.actionWith(&target, {2, 2}, 0.5f);
    scale.runAction();
    frames(40);
    // The z scale comes from the target, as the end value has just x and y.
    EXPECT_EQ(target.transform().localScale(), Vec3(2, 2, 5));
}

TEST_F(ActionsTest, ColourChangeStepsPerFrameWhateverTheFrameRate) {
    for (double fps : {60.0, 30.0, 10.0}) {
        dt = 1.0 / fps;
        auto& img = object("Img").addComponent<engine::ScreenImage>();
        img.setColor({0, 0, 0, 0});
        auto& fade = add<CChangeColorImage>();
        fade.actionWith(&img, {1, 1, 1, 1}, 0.5f);
        int done = 0;
        fade.internalAnimationCallBack = [&](CAction*) { ++done; };
        fade.runAction();
        // By the clock 0.5 s would be 30 frames at 60 fps and 5 at 10 fps. The fade takes 25 at
        // every rate, as if each frame were worth 0.02 s, so its real length changes with the
        // frame rate.
        EXPECT_EQ(framesUntil([&] { return done > 0; }), 25) << fps << " fps";
        EXPECT_EQ(img.color(), (engine::Color{1, 1, 1, 1}));
    }
}

TEST_F(ActionsTest, BezierToFollowsTheCurveShiftedToWhereTheTargetIsAtRun) {
    dt = 0.02;
    auto& target = object("Target");
    target.transform().setPosition({1, 1, 2});
    auto& path = CBezierTo::create(rt.scene(), &target, {5, 1}, {1, 5}, {5, 5}, 1.f);
    // The factory puts the action on an object of its own, not on the target.
    EXPECT_EQ(path.object().name(), "CBezierTo");
    target.transform().setPosition({2, 0, 2});  // moved by (1, -1) before the run
    path.runAction();
    frames(25);
    // Offsets from P1 = (1, 1): cp1 (0, 4), cp2 (4, 4), end (4, 0); at t = 0.5 the offset is (2, 3).
    EXPECT_NEAR(target.transform().position().x, 2.f + 2.f, 1e-4f);
    // At t = 0.5 the control points weigh 0.375 each and the end 0.125, so y is 0.375 * 4 + 0.375
    // * 4 = 3 and x is 0.375 * 4 + 0.125 * 4 = 2.
    EXPECT_NEAR(target.transform().position().y, 0.f + 3.f, 1e-4f);
    frames(30);
    // The shifted curve would finish at (6, 0), so the last frame jumps to the configured end
    // instead.
    EXPECT_EQ(target.transform().position(), Vec3(5, 1, 2));  // snaps to the absolute end
}
