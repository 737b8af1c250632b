#pragma once
// Keeps the scene's suspended routines and delayed calls, and resumes them in their frame phase.
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {

class Component;
class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Time& time);
    ~RoutineScheduler();

    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    bool running(RoutineId id) const { return roots_.count(id) != 0; }
    std::size_t runningCount() const { return roots_.size(); }

    InvokeId invoke(Component* owner, double delay, double period, std::function<void()> fn);
    void cancel(InvokeId id);
    void cancelAll(const Component* owner);

    /// Frame phases: after the physics step, after update (time waits, next frame, conditions, invokes),
    /// and after rendering.
    void runFixedStep();
    void runUpdate();
    void runEndOfFrame();

    /// Called by the awaitables.
    void suspend(Routine::Handle h, const RoutineWait& w);

private:
    struct Root {
        Routine::Handle handle;
        Component* owner;
        LifeToken ownerLife;
        bool killed = false;
    };
    struct Waiting {
        std::coroutine_handle<> leaf;
        RoutineId root;
        double due = 0;
        std::function<bool()> until;
    };
    struct Invoke {
        InvokeId id;
        Component* owner;
        LifeToken ownerLife;
        double due;
        double period;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void resume(const Waiting& w);
    void finishIfDone(RoutineId id);
    void sweep();
    void runList(std::vector<Waiting>& list);

    Time& time_;
    RoutineId nextId_ = 1;
    using RootMap = std::unordered_map<RoutineId, Root>;
    /// Takes the record out of the running ones and keeps it for the next routine; the next record in line.
    RootMap::iterator forget(RootMap::iterator it);
    RootMap roots_;
    std::vector<RootMap::node_type> spareRoots_;
    std::vector<Waiting> timed_, realtime_, nextFrame_, fixed_, endOfFrame_, until_;
    std::vector<Waiting> nextBatch_, readyBatch_, untilBatch_, listBatch_;  // kept room for the batches run
    std::vector<Routine::Handle> graveyard_, deadBatch_;
    std::vector<Invoke> invokes_;
    int running_ = 0;
};

}  // namespace engine
