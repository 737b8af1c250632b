// A steady frame of play (a round is on and no scene object comes or goes: run-ups, the ball's flight,
// walk-backs) makes no heap allocation, on each of the three streets, once the session's first round has been
// played. Frames that copy a ball or a score text in, or destroy one, allocate by nature and are not counted.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/allocation_counter.h"
#include "tests/support/counted_frame.h"

namespace {

struct Case {
    int level;
    const char* street;
};

class SteadyFrameAllocations : public ::testing::TestWithParam<Case> {};

TEST_P(SteadyFrameAllocations, MakeNone) {
    constexpr int kFrames = 4000;  // over a minute of play: deliveries, strikes, walk-backs and the next levels
    match_support::HeadlessMatch match(7, GetParam().level);
    ASSERT_TRUE(match.warmUp()) << "level " << GetParam().level << " never finished a round";
    match_support::SteadyFrameWatch watch;
    const bool trace = alloc_count::traceRequested();  // for a debugger: see allocation_counter.h
    int steadyFrames = 0, allocating = 0;
    std::ostringstream first;  // the first few allocating frames, for the message
    for (int frame = 0; frame < kFrames; ++frame) {
        const match_support::CountedFrame f = match_support::countedFrame(match, watch, trace);
        if (!f.steady) continue;
        ++steadyFrames;
        const long made = f.allocations;
        if (made != 0 && ++allocating <= 5) first << " frame " << frame << ": " << made << ";";
    }
    EXPECT_GT(steadyFrames, kFrames / 3) << "too few steady frames to say anything";
    EXPECT_EQ(allocating, 0) << allocating << " of " << steadyFrames << " steady frames after level "
                             << GetParam().level << " on the " << GetParam().street << " street allocated:" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Streets, SteadyFrameAllocations,
                         ::testing::Values(Case{1, "South Africa"}, Case{33, "West Indies"}, Case{62, "India"}),
                         [](const auto& info) { return std::string("Level") + std::to_string(info.param.level); });

}  // namespace
