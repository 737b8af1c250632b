/*
 * Common behaviour of all components: reaching the scene's services through the owning object,
 * delivering enable and disable hooks, and dispatching messages by name. Routines and timed calls
 * are passed to the scene's routine system with this component as owner. Most accessors go through
 * object_, so they need the component to be attached first.
 */
#include "engine/scene/component.h"

#include <typeinfo>

#include "engine/scene/scene.h"

namespace engine {

namespace {
constexpr unsigned char kUpdate = 1, kFixed = 2, kLate = 4;
}

Component::Component() : life_(std::make_shared<Liveness>()) {}

// The token is shared, so whoever still holds it can see that the component is gone.
Component::~Component() { life_->alive = false; }

// Reached when a type has no override, or when an override calls it; clearing the bit gives up
// further updates, so overrides should not call the base.
void Component::update() { listMask_ &= ~kUpdate; }
void Component::fixedUpdate() { listMask_ &= ~kFixed; }
void Component::lateUpdate() { listMask_ &= ~kLate; }

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
EngineContext& Component::context() const { return object_->scene().context(); }
Time& Component::time() const { return context().time; }
Random& Component::random() const { return context().random; }

const std::string& Component::typeName() const {
    static const std::string unnamed = "Component";
    return typeName_ ? *typeName_ : unnamed;
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy() && life_->alive; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but hooks wait: they are delivered only to an awoken component
    // on an active object.
    if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
    if (on && !wasActive_) {
        // Set before the hook, so a setEnabled(false) made inside onEnable still delivers
        // onDisable.
        wasActive_ = true;
        onEnable();
        if (!started_) scene().requestStart(*this);
    } else if (!on && wasActive_) {
        wasActive_ = false;
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) { return scene().routines().start(this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { scene().routines().stop(id); }
void Component::stopAllRoutines() { scene().routines().stopAll(this); }

InvokeId Component::invoke(double seconds, std::function<void()> fn) {
    return scene().routines().invoke(this, seconds, 0, std::move(fn));
}
InvokeId Component::invokeRepeating(double delay, double period, std::function<void()> fn) {
    // A period of 0 is what invoke() passes for a single call, so zero or negative periods become
    // a tiny positive one.
    return scene().routines().invoke(this, delay, period > 0 ? period : 1e-6, std::move(fn));
}
void Component::cancelInvoke(InvokeId id) { scene().routines().cancel(id); }
void Component::cancelInvokes() { scene().routines().cancelAll(this); }

void Component::onMessage(const std::string& method, std::function<void(const std::string&)> handler) {
    for (auto& h : handlers_)
        if (h.method == method) {
            // One handler per name: registering again replaces the earlier one.
            h.fn = std::move(handler);
            return;
        }
    handlers_.push_back({method, std::move(handler)});
}

bool Component::handlesMessage(const std::string& method) const {
    for (auto& h : handlers_)
        if (h.method == method) return true;
    return false;
}

bool Component::receiveMessage(const std::string& method, const std::string& text) {
    for (auto& h : handlers_)
        if (h.method == method) {
            // Adding a handler can reallocate handlers_, which would destroy the function while it
            // runs; the copy outlives that.
            auto fn = h.fn;  // the handler may register others
            fn(text);
            return true;
        }
    return false;
}

}  // namespace engine
