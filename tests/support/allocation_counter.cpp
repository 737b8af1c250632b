/*
 * Replaces the global operator new and delete so that allocations made through them are counted
 * and, while tracing is on, reported to a debugger hook. In print mode their backtraces are also
 * saved. A caller turns tracing on, runs a frame, turns it off and calls endTracedFrame, which
 * prints the saved traces of a steady frame and empties the list either way.
 */
#include "tests/support/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string_view>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Kept out of line, with an empty asm, so the call survives optimisation and a breakpoint on it is
// reached.
extern "C" __attribute__((noinline)) void allocationInSteadyFrame() { asm volatile(""); }
// Taking steady as an asm input keeps the argument alive for a debugger to read.
extern "C" __attribute__((noinline)) void tracedFrameEnded(int steady) { asm volatile("" ::"r"(steady)); }

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gTracing{false};

// Backtraces of the allocations of the frame being traced, printed at its end when it was steady. Fixed
// storage: recording must not allocate.
constexpr int kTraces = 64, kDepth = 24;
void* gTrace[kTraces][kDepth];
int gTraceDepth[kTraces];
int gTraceCount = 0;
bool gDump = false;

void record() {
    allocationInSteadyFrame();
    // After 64 traces in a frame, further allocations are still counted but no longer saved.
    if (!gDump || gTraceCount >= kTraces) return;
    // Also stops an operator new inside backtrace from entering record() again.
    gTracing.store(false, std::memory_order_relaxed);  // backtrace may allocate the first time
    gTraceDepth[gTraceCount] = backtrace(gTrace[gTraceCount], kDepth);
    ++gTraceCount;
    gTracing.store(true, std::memory_order_relaxed);
}
}  // namespace


namespace alloc_count {
long allocations() { return gAllocations.load(std::memory_order_relaxed); }
void setTracing(bool on) {
    // The variable is tested for null before it becomes a string_view. Once set, gDump stays on,
    // so the warm-up runs once.
    if (on && !gDump && std::getenv("STREET_TRACE_ALLOCATIONS") && std::string_view(std::getenv("STREET_TRACE_ALLOCATIONS")) == "print") {
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before any frame is traced
        gDump = true;
    }
    gTracing.store(on, std::memory_order_relaxed);
}
bool traceRequested() { return std::getenv("STREET_TRACE_ALLOCATIONS") != nullptr; }
void endTracedFrame(bool steady) {
    tracedFrameEnded(steady ? 1 : 0);
    if (steady)
        for (int i = 0; i < gTraceCount; ++i) {
            static const char kHead[] = "-- allocation in a steady frame:\n";
            // Both calls write straight to stderr's descriptor without using the heap; the length
            // leaves out the closing null.
            if (write(2, kHead, sizeof(kHead) - 1) < 0) break;
            backtrace_symbols_fd(gTrace[i], gTraceDepth[i], 2);
        }
    gTraceCount = 0;
}
}  // namespace alloc_count

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTracing.load(std::memory_order_relaxed)) record();
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gTracing.load(std::memory_order_relaxed)) record();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become 32.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
// free() takes memory from both malloc and aligned_alloc, so all the delete forms can be alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
