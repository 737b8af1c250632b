#pragma once
// Routines: C++20 coroutines started on a component (`co_await wait(2.0)`, `co_await nextFixedStep()`,
// `co_await endOfFrame()`, `co_await nextFrame()`, `co_await otherRoutine()`). They stop with their component.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;
using InvokeId = std::uint64_t;
class RoutineScheduler;

namespace routine_detail {
/// Routine frames come from free lists by size (one set per thread), so starting a routine in play costs no
/// heap allocation once one of its size has run before.
void* allocateFrame(std::size_t size);
void freeFrame(void* frame, std::size_t size) noexcept;
/// Stocks the free lists with a few frames of each size (the first scheduler of a thread does this).
void fillFramePool();
}  // namespace routine_detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        static void* operator new(std::size_t size) { return routine_detail::allocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { routine_detail::freeFrame(frame, size); }

        RoutineScheduler* scheduler = nullptr;
        RoutineId root = 0;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        Final final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    /// Awaiting a routine runs it to completion as part of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        h_.promise().scheduler = parent.promise().scheduler;
        h_.promise().root = parent.promise().root;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const {
        if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
    }

    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

/// Awaitable kinds the scheduler understands.
enum class WaitKind { Seconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of game time, on the first frame that reaches it (0: the next frame).
inline RoutineWait wait(double seconds) { return {WaitKind::Seconds, seconds, {}}; }
/// Resumes after `seconds` of unscaled time.
inline RoutineWait waitRealtime(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
inline RoutineWait nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes after the next physics step, inside the fixed-step phase.
inline RoutineWait nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
/// Resumes after this frame has been rendered.
inline RoutineWait endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resumes on the first frame (update phase) on which `condition` is true.
inline RoutineWait waitUntil(std::function<bool()> condition) { return {WaitKind::Until, 0, std::move(condition)}; }

}  // namespace engine
