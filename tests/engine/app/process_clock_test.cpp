// The start-up and memory figures of a window's run report: the process's age counts from its start (not from
// whenever it is first asked), and its peak memory is a plausible number of MiB.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/app/process_clock.h"

using namespace engine;

TEST(ProcessClockTest, AgeRunsFromTheProcessStartAndPeakMemoryOnlyGrows) {
    const double first = processSeconds();
    EXPECT_GT(first, 0.0);
    EXPECT_LT(first, 600.0) << "a test process is minutes old at most";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const double later = processSeconds();
    EXPECT_GE(later - first, 0.025);
    EXPECT_LT(later - first, 5.0);

    const double peak = peakResidentMiB();
#if defined(__linux__)
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 65536.0);
    std::vector<char> block(64u << 20, 1);  // touched: 64 MiB resident
    const double after = peakResidentMiB();
    EXPECT_GE(after, peak) << "a peak never falls";
    EXPECT_GE(after, 64.0) << "touched pages count";
    EXPECT_EQ(block[12345], 1);
#endif
}
