#pragma once
// One frame of a headless match with its heap allocations counted, and whether it was a steady frame of play
// (a round on before and after, and no scene object came or went): the allocation test and the match benchmark
// count the same way.
#include "tests/support/allocation_counter.h"
#include "tests/support/headless_match.h"

namespace match_support {

struct CountedFrame {
    long allocations = 0;
    bool steady = false;
};

/// `trace`: print where a steady frame allocates (see allocation_counter.h).
inline CountedFrame countedFrame(HeadlessMatch& match, SteadyFrameWatch& watch, bool trace) {
    const bool playingBefore = match.playing();
    watch.before(match.rt->scene());  // outside the count: taking the picture allocates
    const long before = alloc_count::allocations();
    alloc_count::setTracing(trace);
    match.rt->frame(kFrame);
    alloc_count::setTracing(false);
    CountedFrame f;
    f.allocations = alloc_count::allocations() - before;
    f.steady = playingBefore && match.playing() && watch.steadyAfter(match.rt->scene());
    if (trace) alloc_count::endTracedFrame(f.steady);
    return f;
}

}  // namespace match_support
