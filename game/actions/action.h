#pragma once
// The base of every timed action: a component on a holder object that changes a target over time and tells
// whoever contains it when it is done. Callers configure, compose, then call runAction on the outermost
// action only; a leaf first advances on the frame after the one in which it was run.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/scene/component.h"

namespace game {

/// Where an action with a running phase stands.
enum class ActionState { ActionNotRunning = 0, ActionRun = 1, ActionPause = 2, ActionComplete = 3 };

/// A call-back whose function object is shared between copies: a report copies it (so it outlives its own
/// replacement during the call) without allocating in the frame. Making one from a function without captures
/// allocates nothing; from any other function object, once.
template <class... Args>
class SharedCall {
public:
    SharedCall() = default;
    SharedCall(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SharedCall> &&
                                                std::is_invocable_v<std::decay_t<F>&, Args...>>>
    SharedCall(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_convertible_v<D, void (*)(Args...)>) {
            plain_ = static_cast<void (*)(Args...)>(f);
        } else {
            if constexpr (std::is_constructible_v<bool, const D&>)
                if (!static_cast<bool>(f)) return;  // an empty std::function
            body_ = std::make_shared<const Held<D>>(std::forward<F>(f));
        }
    }
    void operator()(Args... args) const {
        if (plain_) plain_(args...);
        else if (body_) body_->call(args...);
    }
    explicit operator bool() const { return plain_ || body_; }

private:
    struct Body {
        virtual ~Body() = default;
        virtual void call(Args... args) const = 0;
    };
    template <class F>
    struct Held final : Body {
        explicit Held(F fn) : f(std::move(fn)) {}
        void call(Args... args) const override { f(args...); }
        mutable F f;
    };
    void (*plain_)(Args...) = nullptr;
    std::shared_ptr<const Body> body_;
};

class CAction;
/// Completion report to a container: the action that completed.
using internalCallBack = SharedCall<CAction*>;
/// A plain call-back without arguments.
using CallBack = SharedCall<>;

class CAction : public engine::Component {
public:
    /// Set by the composite or wrapper that contains this action; empty on a free-standing one.
    internalCallBack internalAnimationCallBack;
    /// While true the action advances itself every frame; while false only setCompletion moves it.
    bool _SelfUpdate = true;
    /// Seconds.
    float _duration = 1.f;

    /// Starts (or restarts) the action. Call-back actions complete inside this call.
    virtual void runAction() {}
    /// ActionRun -> ActionPause; any other state is left alone.
    virtual void pauseAction() {}
    /// ActionPause -> ActionRun; any other state is left alone.
    virtual void resumeAction() {}
    /// Puts the action at `completion` (0 start, 1 end) without reporting completion.
    virtual void setCompletion(float completion) { (void)completion; }

    /// Logged when a leaf action is run without its target.
    static constexpr const char* kMissingTarget = "Missing target object in action script";

protected:
    /// Calls internalAnimationCallBack with this action, if set.
    void reportCompletion();
    /// Remembers the frame of runAction, so the first advance waits for the next frame.
    void noteRun();
    /// False on the frame in which the action was run.
    bool mayAdvance() const;
    /// The frame's (scaled) delta time in seconds.
    float frameDelta() const;
    /// 1 / duration; a duration of 0 (or below) gives an infinite rate, which ends at the first advance.
    static float rateFor(float duration);
    /// progress + delta × rate, where an infinite rate lands on 1 even in a frame of zero length.
    static float stepped(float progress, float delta, float rate);
    /// Progress that reached 1 up to rounding of the summed steps (12 frames of 1/60 s reach 0.2 s).
    static bool reachedEnd(float progress) { return progress >= 1.f - 1e-5f; }
    static void pauseState(ActionState& s) {
        if (s == ActionState::ActionRun) s = ActionState::ActionPause;
    }
    static void resumeState(ActionState& s) {
        if (s == ActionState::ActionPause) s = ActionState::ActionRun;
    }

private:
    long runFrame_ = -2;
};

/// A handler bound to an action that may be gone by the time it is called.
template <class T, class Fn>
internalCallBack bindHandler(T* self, Fn fn) {
    auto life = self->lifeToken();
    return [self, life, fn](CAction* done) {
        if (life && life->alive) (self->*fn)(done);
    };
}

}  // namespace game
