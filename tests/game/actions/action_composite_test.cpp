// Timing of the composites, the wait and the call-backs: when things happen relative to runAction and frames.
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_delay_time.h"
#include "game/actions/action_move.h"
#include "game/actions/action_repeat.h"
#include "game/actions/action_sequence.h"
#include "game/actions/action_spawn.h"
#include "tests/game/actions/action_test_fixture.h"

using namespace game;
using game::test::ActionsTest;

namespace {

struct DelayThenCall {
    double fps;
    float delay;
    int expectedFrame;  // frame (1-based) whose update makes the call
};

class DelayTiming : public ActionsTest, public ::testing::WithParamInterface<DelayThenCall> {};

}  // namespace

// Puts a wait and a call-back in a sequence and counts frames from runAction until the call
// arrives. The sequence must report its own end by that same frame.
TEST_P(DelayTiming, CallBackOnTheFirstFrameThatReachesTheDelay) {
    const auto p = GetParam();
    dt = 1.0 / p.fps;
    auto& delay = add<CDelayTime>();
    delay.actionWithDuration(p.delay);
    int calls = 0, seqDone = 0;
    auto& call = add<CCallFunc>();
    call.actionWithCallBack([&] { ++calls; });
    auto& seq = add<CSequence>();
    seq.actionWithActions({&delay, &call});
    seq.internalAnimationCallBack = [&](CAction*) { ++seqDone; };
    seq.runAction();
    // Holds for the zero delay as well: a wait needs a frame to finish, even when it has nothing
    // to wait for.
    EXPECT_EQ(calls, 0) << "never inside runAction";
    EXPECT_EQ(framesUntil([&] { return calls > 0; }), p.expectedFrame);
    EXPECT_EQ(seqDone, 1);
    // Further frames show that neither the wait nor the call starts over.
    frames(5);
    EXPECT_EQ(calls, 1);
}

// The call falls on the first frame whose summed time reaches the delay. At 60 fps 0.2 s is 12
// frames; at 7 fps one frame gives 0.143 s and the second 0.286 s, hence 2. A zero delay still
// takes frame 1.
INSTANTIATE_TEST_SUITE_P(Actions, DelayTiming,
                         ::testing::Values(DelayThenCall{60, 0.2f, 12}, DelayThenCall{50, 0.2f, 10},
                                           DelayThenCall{30, 0.2f, 6}, DelayThenCall{7, 0.2f, 2},
                                           DelayThenCall{60, 0.f, 1}, DelayThenCall{60, 1.f, 60}));

TEST_F(ActionsTest, CallBackOnlySequenceRunsInsideRunActionInOrder) {
    std::vector<std::string> order;
    std::vector<CAction*> calls;
    for (const char* n : {"a", "b", "c"}) {
        auto& c = add<CCallFunc>();
        // n is captured by value because it changes with each turn of the loop, while order is
        // shared by all the call-backs.
        c.actionWithCallBack([&order, n] { order.push_back(n); });
        calls.push_back(&c);
    }
    auto& obj = add<CCallFuncWithObj>();
    obj.actionWithCallBack([&order](engine::SceneObject* o) { order.push_back(o ? o->name() : "none"); }, holder);
    calls.push_back(&obj);
    auto& seq = add<CSequence>();
    seq.actionWithActions(calls);
    seq.internalAnimationCallBack = [&](CAction*) { order.push_back("done"); };
    seq.runAction();
    // No frame has been stepped, so the whole chain, the sequence's own completion included, ran
    // before runAction returned.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "Holder", "done"}));
}

TEST_F(ActionsTest, EmptySequenceAndMissingElementsNeverComplete) {
    int done = 0;
    auto& empty = add<CSequence>();
    empty.actionWithActions({});
    empty.internalAnimationCallBack = [&](CAction*) { ++done; };
    empty.runAction();

    // A move without a target logs and never starts, so neither the sequence nor the spawn holding it ends.
    engine::LogCapture log(false);
    auto& lost = add<CMoveTo>();
    lost.actionWith(nullptr, {1, 1}, 0.1f);
    auto& wait = add<CDelayTime>();
    wait.actionWithDuration(0.1f);
    auto& seq = add<CSequence>();
    // The wait ends after 6 frames and hands over to the move, which never starts, so the sequence
    // stays on its second element.
    seq.actionWithActions({&wait, &lost});
    seq.internalAnimationCallBack = [&](CAction*) { ++done; };
    auto& otherWait = add<CDelayTime>();
    otherWait.actionWithDuration(0.1f);
    auto& lost2 = add<CMoveTo>();
    lost2.actionWith(nullptr, {1, 1}, 0.1f);
    auto& spawn = add<CSpawnAction>();
    // Here one element does finish, which shows that a spawn needs all of them before it reports.
    spawn.actionWithActions({&otherWait, &lost2});
    spawn.internalAnimationCallBack = [&](CAction*) { ++done; };
    seq.runAction();
    spawn.runAction();
    frames(60);
    // The counter is shared by the empty sequence, the sequence and the spawn, so zero speaks for
    // all three after a full second.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(lost.meState, ActionState::ActionNotRunning);
    EXPECT_TRUE(log.contains("Missing target object in action script"));
}

TEST_F(ActionsTest, RunFromAnUpdateFirstAdvancesOnTheNextFrame) {
    // A component earlier in the update order runs a zero-length wait that sits later in the order.
    struct Runner : engine::Component {
        CDelayTime* delay = nullptr;
        bool ran = false;
        void update() override {
            // The guard keeps the wait from being started again on the second frame, which would
            // hide its completion.
            if (!ran) delay->runAction();
            ran = true;
        }
    };
    auto& runner = object("Runner").addComponent<Runner>();
    auto& delay = object("Later").addComponent<CDelayTime>();
    delay.actionWithDuration(0.f);
    runner.delay = &delay;
    frames(1);
    // The wait's own update comes later in this same frame, yet it must not count that frame, or a
    // zero-length wait would already be complete.
    EXPECT_EQ(delay.meState, ActionState::ActionRun);
    frames(1);
    EXPECT_EQ(delay.meState, ActionState::ActionComplete);
}

namespace {
struct RepeatCase {
    int loops;
    int expectedRuns;  // -1: never completes
};
class RepeatRuns : public ActionsTest, public ::testing::WithParamInterface<RepeatCase> {};
}  // namespace

// loops is the number of extra runs after the first: 2 gives three runs, 0 gives one and -1 goes
// on for ever.
TEST_P(RepeatRuns, RunsLoopsPlusOneTimes) {
    const auto p = GetParam();
    dt = 0.02;
    engine::LogCapture log(false);
    auto& wait = add<CDelayTime>();
    wait.actionWithDuration(0.1f);
    auto& repeat = add<CRepeat>();
    repeat.actionWithAction(&wait, p.loops);
    int done = 0;
    repeat.internalAnimationCallBack = [&](CAction*) { ++done; };
    repeat.runAction();
    frames(100);  // room for 20 runs
    // Runs are counted by their log line, matched whole, so the capture has to exist before
    // runAction and the text must stay in step with what the repeat logs.
    auto runs = std::count(log.lines().begin(), log.lines().end(), std::string("Repeat callback"));
    if (p.expectedRuns < 0) {
        EXPECT_EQ(done, 0);
        // A run takes 5 frames (0.1 s at 0.02 s), so 100 frames fit 20; one run of slack is
        // allowed at the edge.
        EXPECT_GE(runs, 19);
    } else {
        EXPECT_EQ(done, 1);
        EXPECT_EQ(runs, p.expectedRuns);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, RepeatRuns,
                         ::testing::Values(RepeatCase{2, 3}, RepeatCase{0, 1}, RepeatCase{-1, -1}));

TEST_F(ActionsTest, EndlessRepeatOfACallBackDoesNotHang) {
    int calls = 0;
    auto& call = add<CCallFunc>();
    call.actionWithCallBack([&] { ++calls; });
    auto& repeat = add<CRepeat>();
    repeat.actionWithAction(&call, -1);
    engine::LogCapture log(false);
    repeat.runAction();
    // The call-back completes at once inside runAction. The repeat must leave its next run to a
    // later frame, or it would start itself again without end.
    EXPECT_EQ(calls, 1);
    frames(3);
    EXPECT_EQ(calls, 4);  // once a frame from then on
}

TEST_F(ActionsTest, SpawnRunTwiceInOneFrameCompletesOnceThenOnEveryElementCompletion) {
    dt = 0.02;
    auto& a = add<CDelayTime>();
    a.actionWithDuration(0.1f);
    auto& b = add<CDelayTime>();
    b.actionWithDuration(0.2f);
    auto& spawn = add<CSpawnAction>();
    spawn.actionWithActions({&a, &b});
    int done = 0;
    spawn.internalAnimationCallBack = [&](CAction*) { ++done; };
    spawn.runAction();
    spawn.runAction();
    // The longer wait decides: 0.2 s at 0.02 s a frame is 10 frames, and the second runAction does
    // not delay it.
    EXPECT_EQ(framesUntil([&] { return done > 0; }), 10);
    frames(20);
    EXPECT_EQ(done, 1);
    spawn.runAction();  // count is at 0 now: each element's completion reports again
    frames(20);
    // One report from the first part plus two from this run, as the waits end at frames 5 and 10.
    EXPECT_EQ(done, 3);
}

TEST_F(ActionsTest, PauseAndResumeOnlyChangeTheStatesTheyName) {
    dt = 0.02;
    auto& idle = add<CDelayTime>();
    idle.pauseAction();
    EXPECT_EQ(idle.meState, ActionState::ActionNotRunning);

    auto& first = add<CDelayTime>();
    first.actionWithDuration(0.1f);
    auto& second = add<CDelayTime>();
    second.actionWithDuration(0.1f);
    auto& seq = add<CSequence>();
    seq.actionWithActions({&first, &second});
    int done = 0;
    seq.internalAnimationCallBack = [&](CAction*) { ++done; };
    seq.runAction();
    first.resumeAction();  // running: unchanged
    EXPECT_EQ(first.meState, ActionState::ActionRun);
    frames(2);
    seq.pauseAction();
    EXPECT_EQ(first.meState, ActionState::ActionPause);
    EXPECT_EQ(second.meState, ActionState::ActionNotRunning);  // passed on, but only a running one pauses
    // A whole second passes while paused, ten times the wait's length, so any time counted here
    // would show in the next check.
    frames(50);
    // Two frames of 0.02 s out of 0.1 s is 0.4, the progress held from before the pause.
    EXPECT_NEAR(first.mfCompletion, 0.4f, 1e-5f);
    seq.resumeAction();
    // The first wait has 3 frames left and the second needs 5. The total of 8 also shows that no
    // frame is lost in passing from one to the other.
    EXPECT_EQ(framesUntil([&] { return done > 0; }), 8);
}
