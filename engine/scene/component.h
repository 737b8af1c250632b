#pragma once
// The base of every behaviour. The lifecycle (called by the scene, in creation order):
//   awake        once, when the object is first active in the hierarchy (at once for an active new object)
//   onEnable     each time the component becomes active and enabled
//   start        once, before the first update or fixedUpdate
//   fixedUpdate  each fixed step (0.02 s) while active and enabled
//   update       each frame;  lateUpdate after animations
//   onDisable    each time it stops being active and enabled (also before onDestroy)
//   onDestroy    once, at the end of the frame in which it was destroyed
// Contact hooks run inside the fixed step. Hooks are public so the scene can call them.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class Fields;
class Collider;
struct Collision;
struct EngineContext;
class Time;
class Random;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    /// The base versions of update/fixedUpdate/lateUpdate take the component off their list the first time
    /// they run, so only components that override them cost anything per frame.
    virtual void update();
    virtual void fixedUpdate();
    virtual void lateUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    /// Describes the component's data once: drives loading, copying, checking and inspection.
    virtual void fields(Fields&) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    EngineContext& context() const;
    Time& time() const;
    Random& random() const;
    /// Registered type name ("Rigidbody", "Bowler"), or the C++ name for unregistered types.
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return !life_->alive; }
    bool started() const { return started_; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    /// Starts a coroutine owned by this component; it runs until its first suspension now and stops when the
    /// component is destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    /// Calls fn after `seconds` of game time (0: next frame), unless cancelled or the component is destroyed.
    InvokeId invoke(double seconds, std::function<void()> fn);
    /// Calls fn after `delay` and then every `period` seconds.
    InvokeId invokeRepeating(double delay, double period, std::function<void()> fn);
    void cancelInvoke(InvokeId id);
    void cancelInvokes();

    const LifeToken& lifeToken() const { return life_; }
    /// Calls the handler registered for `method`; false when there is none.
    bool receiveMessage(const std::string& method, const std::string& text);
    bool handlesMessage(const std::string& method) const;
    /// Which per-frame lists (update 1, fixedUpdate 2, lateUpdate 4) the component still wants.
    unsigned char listMaskForScene() const { return listMask_; }

protected:
    /// Declares a handler for messages sent by name (scene.sendMessage, the host bridge).
    void onMessage(const std::string& method, std::function<void(const std::string&)> handler);

private:
    friend class SceneObject;
    friend class Scene;
    struct Handler {
        std::string method;
        std::function<void(const std::string&)> fn;
    };
    SceneObject* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    LifeToken life_;
    std::vector<Handler> handlers_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool wasActive_ = false;  // the last onEnable/onDisable state delivered
    unsigned char listMask_ = 0;  // which per-frame lists it is on
};

}  // namespace engine
