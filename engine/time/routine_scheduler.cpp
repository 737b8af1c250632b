#include "engine/time/routine_scheduler.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

namespace engine {

namespace routine_detail {
namespace {
constexpr std::size_t kFrameStep = 64;       // frames are kept in sizes of whole steps
constexpr std::size_t kPooledSteps = 32;     // up to 2 KiB; bigger frames go straight to the heap
struct FreeFrame {
    FreeFrame* next;
};
struct FramePool {
    FreeFrame* lists[kPooledSteps + 1] = {};
    ~FramePool() {
        for (FreeFrame*& head : lists)
            while (head) ::operator delete(std::exchange(head, head->next));
    }
};
thread_local FramePool pool;
std::size_t stepsFor(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
}  // namespace

/// Puts a few frames of every pooled size in the pool, once a thread, most of the small sizes a street's many
/// waiting routines have: the first routine of a kind that starts in play then takes one instead of allocating
/// (about 100 KiB in all).
void fillFramePool() {
    thread_local bool filled = false;
    if (filled) return;
    filled = true;
    for (std::size_t steps = 1; steps <= kPooledSteps; ++steps)
        for (int i = 0; i < (steps <= 4 ? 32 : steps <= 8 ? 8 : 2); ++i) {
            auto* f = static_cast<FreeFrame*>(::operator new(steps * kFrameStep));
            f->next = pool.lists[steps];
            pool.lists[steps] = f;
        }
}

void* allocateFrame(std::size_t size) {
    const std::size_t steps = stepsFor(size);
    if (steps > kPooledSteps) return ::operator new(size);
    if (FreeFrame* f = pool.lists[steps]) {
        pool.lists[steps] = f->next;
        return f;
    }
    return ::operator new(steps * kFrameStep);
}

void freeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t steps = stepsFor(size);
    if (steps > kPooledSteps) return ::operator delete(frame);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = pool.lists[steps];
    pool.lists[steps] = f;
}
}  // namespace routine_detail

void RoutineWait::await_suspend(Routine::Handle h) { h.promise().scheduler->suspend(h, *this); }

RoutineScheduler::RoutineScheduler(Time& time) : time_(time) {
    routine_detail::fillFramePool();
    // Room for the waits of a busy scene, so that a frame in which more routines wait than before does not
    // grow a list in play.
    for (auto* list : {&timed_, &nextFrame_, &fixed_, &endOfFrame_, &nextBatch_, &readyBatch_, &listBatch_})
        list->reserve(64);
    // And records for as many running routines: starting one then takes a kept record.
    roots_.reserve(256);
    spareRoots_.reserve(256);
    for (RoutineId i = 1; i <= 64; ++i) spareRoots_.push_back(roots_.extract(roots_.emplace(i, Root{}).first));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& [id, r] : roots_)
        if (r.handle) r.handle.destroy();
    for (auto h : graveyard_) h.destroy();
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    const RoutineId id = nextId_++;
    h.promise().scheduler = this;
    h.promise().root = id;
    Root root{h, owner, owner ? owner->lifeToken() : LifeToken{}};
    if (spareRoots_.empty()) {
        roots_.emplace(id, std::move(root));
    } else {
        // A record kept from a routine that ended: no new memory.
        auto node = std::move(spareRoots_.back());
        spareRoots_.pop_back();
        node.key() = id;
        node.mapped() = std::move(root);
        roots_.insert(std::move(node));
    }
    ++running_;
    h.resume();
    --running_;
    finishIfDone(id);
    if (running_ == 0) sweep();
    return id;
}

void RoutineScheduler::suspend(Routine::Handle h, const RoutineWait& w) {
    Waiting entry{h, h.promise().root, 0, {}};
    switch (w.kind) {
        case WaitKind::Seconds:
            entry.due = time_.time() + w.seconds;
            timed_.push_back(std::move(entry));
            break;
        case WaitKind::RealSeconds:
            entry.due = time_.unscaledTime() + w.seconds;
            realtime_.push_back(std::move(entry));
            break;
        case WaitKind::NextFrame: nextFrame_.push_back(std::move(entry)); break;
        case WaitKind::FixedStep: fixed_.push_back(std::move(entry)); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back(std::move(entry)); break;
        case WaitKind::Until:
            entry.until = w.until;
            until_.push_back(std::move(entry));
            break;
    }
}

void RoutineScheduler::stop(RoutineId id) {
    auto it = roots_.find(id);
    if (it == roots_.end()) return;
    graveyard_.push_back(it->second.handle);
    forget(it);
    if (running_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (it->second.owner == owner) {
            graveyard_.push_back(it->second.handle);
            it = forget(it);
        } else {
            ++it;
        }
    }
    if (running_ == 0) sweep();
}

void RoutineScheduler::resume(const Waiting& w) {
    auto it = roots_.find(w.root);
    if (it == roots_.end()) return;  // stopped meanwhile
    if (it->second.ownerLife && !it->second.ownerLife->alive) {
        graveyard_.push_back(it->second.handle);
        forget(it);
        return;
    }
    ++running_;
    std::coroutine_handle<> leaf = w.leaf;  // resumed through a copy: the waiting record is const
    leaf.resume();
    --running_;
    finishIfDone(w.root);
}

void RoutineScheduler::finishIfDone(RoutineId id) {
    auto it = roots_.find(id);
    if (it == roots_.end() || !it->second.handle.done()) return;
    if (auto e = it->second.handle.promise().error) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            logLine(std::string("routine ended with an error: ") + ex.what());
        } catch (...) {
            logLine("routine ended with an unknown error");
        }
    }
    graveyard_.push_back(it->second.handle);
    forget(it);
}

RoutineScheduler::RootMap::iterator RoutineScheduler::forget(RootMap::iterator it) {
    auto next = std::next(it);
    auto node = roots_.extract(it);
    node.mapped() = Root{};
    spareRoots_.push_back(std::move(node));
    return next;
}

void RoutineScheduler::sweep() {
    if (graveyard_.empty()) return;
    deadBatch_.clear();
    deadBatch_.swap(graveyard_);
    for (auto h : deadBatch_) h.destroy();
    deadBatch_.clear();
}

void RoutineScheduler::runList(std::vector<Waiting>& list) {
    if (list.empty()) return;
    listBatch_.clear();
    listBatch_.swap(list);
    for (auto& w : listBatch_) resume(w);
    listBatch_.clear();
}

void RoutineScheduler::runFixedStep() {
    runList(fixed_);
    sweep();
}

void RoutineScheduler::runUpdate() {
    // Batches are swapped with kept vectors, never moved out, so a steady frame allocates nothing.
    // Routines that asked for the next frame before this phase began; ones that ask now wait for the next.
    nextBatch_.clear();
    nextBatch_.swap(nextFrame_);
    // Time waits: resume every entry that is due, in the order they were suspended.
    auto due = [&](std::vector<Waiting>& list, double now) {
        if (list.empty()) return;
        readyBatch_.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].due <= now + 1e-9) readyBatch_.push_back(std::move(list[i]));
            else if (kept != i) list[kept++] = std::move(list[i]);
            else ++kept;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
        for (auto& w : readyBatch_) resume(w);
        readyBatch_.clear();
    };
    due(timed_, time_.time());
    due(realtime_, time_.unscaledTime());
    for (auto& w : nextBatch_) resume(w);
    nextBatch_.clear();
    if (!until_.empty()) {
        untilBatch_.clear();
        untilBatch_.swap(until_);
        for (auto& w : untilBatch_) {
            if (!roots_.count(w.root)) continue;
            if (w.until && !w.until()) until_.push_back(std::move(w));
            else resume(w);
        }
        untilBatch_.clear();
    }
    // Delayed calls.
    const double now = time_.time();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > now + 1e-9) continue;
        if (invokes_[i].ownerLife && !invokes_[i].ownerLife->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        // The call may add invokes and reallocate: it runs from a copy (a one-off call is moved, not copied).
        std::function<void()> fn;
        if (invokes_[i].period > 0) {
            fn = invokes_[i].fn;
            invokes_[i].due += invokes_[i].period;
        } else {
            fn = std::move(invokes_[i].fn);
            invokes_[i].cancelled = true;
        }
        fn();
    }
    std::erase_if(invokes_, [](const Invoke& v) { return v.cancelled; });
    sweep();
}

void RoutineScheduler::runEndOfFrame() {
    runList(endOfFrame_);
    sweep();
}

InvokeId RoutineScheduler::invoke(Component* owner, double delay, double period, std::function<void()> fn) {
    const InvokeId id = nextId_++;
    invokes_.push_back({id, owner, owner ? owner->lifeToken() : LifeToken{}, time_.time() + std::max(0.0, delay),
                        period, std::move(fn)});
    return id;
}

void RoutineScheduler::cancel(InvokeId id) {
    for (auto& v : invokes_)
        if (v.id == id) v.cancelled = true;
}

void RoutineScheduler::cancelAll(const Component* owner) {
    for (auto& v : invokes_)
        if (v.owner == owner) v.cancelled = true;
}

}  // namespace engine
