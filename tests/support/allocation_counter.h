#pragma once
// Counts every heap allocation of a program that links allocation_counter.cpp (it replaces the global operator
// new), so a benchmark or a test can say how many allocations a frame of play made.
//
// To find where a frame allocates: set STREET_TRACE_ALLOCATIONS and, in a debugger, break on
// allocationInSteadyFrame (each allocation while tracing is on) and tracedFrameEnded (after each traced frame,
// its argument 1 for a steady frame), printing a backtrace at the first. With STREET_TRACE_ALLOCATIONS=print the
// program prints the backtraces of each steady frame's allocations itself (stderr; names through c++filt).

namespace alloc_count {

/// Allocations made by the program so far.
long allocations();
/// While on, every allocation also calls allocationInSteadyFrame().
void setTracing(bool on);
/// True when STREET_TRACE_ALLOCATIONS is set.
bool traceRequested();
/// Marks the end of a traced frame for a debugger's log.
void endTracedFrame(bool steady);

}  // namespace alloc_count
