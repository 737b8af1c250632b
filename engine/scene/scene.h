#pragma once
// The scene: owns the object tree, runs the frame phases, finds objects, instantiates templates, defers
// destroys to the end of the frame, and keeps per-scene systems and routines.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_system.h"
#include "engine/time/routine_scheduler.h"

namespace engine {

struct TemplateRef;

namespace scene_detail {
std::size_t nextKindSlot();
/// A small number of its own for each type asked about (systems, kinds of component): found by index.
template <class T>
std::size_t kindSlot() {
    static const std::size_t slot = nextKindSlot();
    return slot;
}
}  // namespace scene_detail

class Scene {
public:
    Scene(EngineContext& context, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    EngineContext& context() const { return context_; }
    RoutineScheduler& routines() { return routines_; }

    /// A new empty, active object (under `parent`, or at the root).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    /// "/A/B" or "A/B": a path of names from the root; a plain name: the first object with that name anywhere
    /// (depth-first, roots in order). nullptr when absent. Inactive objects are found too.
    SceneObject* find(const std::string& nameOrPath) const;
    SceneObject* findWithTag(const std::string& tag) const;
    std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
    template <class T> T* findComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* root(std::size_t i) const { return roots_[i].get(); }
    /// True when `a` comes before `b` in a depth-first walk of the scene (roots in order), the order of find.
    bool walksBefore(const SceneObject& a, const SceneObject& b) const;
    /// Every component of type T (or derived from it) on the scene's objects, active or not, in no set order,
    /// for code that looks at all of one kind every frame without walking the tree. Components destroyed this
    /// frame stay listed until its end: skip those whose destroyed() is true.
    template <class T> const std::vector<Component*>& componentsOfKind();
    using KindMatch = bool (*)(Component&);
    /// Every live object in the scene (for tests and reports).
    std::size_t objectCount() const;

    /// Copies a template by name (instantiated active unless the template says otherwise). Throws LoadError.
    SceneObject& instantiate(const std::string& templateName, SceneObject* parent = nullptr);
    SceneObject& instantiate(const TemplateRef& ref, SceneObject* parent = nullptr);
    SceneObject& instantiate(const std::string& templateName, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
    /// Deep copy of a live object through fields(), named "<name>(Clone)"; references inside the copied tree
    /// point into the copy, references outside stay.
    SceneObject& copy(const SceneObject& original, SceneObject* parent = nullptr);

    /// Destroys at the end of the frame: children first, each component onDisable (if enabled) then onDestroy.
    void destroy(SceneObject& object);
    void destroy(SceneObject& object, double delaySeconds);
    void destroy(Component& component);
    /// Destroys now; only for code that is not inside a walk of the scene.
    void destroyImmediate(SceneObject& object);

    /// Calls `method` with `text` on the components of the first object named `objectName` that handle it.
    bool sendMessage(const std::string& objectName, const std::string& method, const std::string& text = "");
    void broadcastApplicationPause(bool paused);
    void broadcastApplicationQuit();

    /// The scene's system of type S (constructed with the scene on first use).
    template <class S> S& system();
    template <class S> S* findSystem() const;

    // Frame phases, in order (the Runtime calls them).
    void runFixedStep();
    void runUpdate();
    void runAnimate();
    void runLateUpdate();
    void runPreRender();
    void runEndOfFrame();
    void flushDestroys();

    // Used by SceneObject and Component.
    void registerComponent(Component& c);
    void requestStart(Component& c);
    /// Activation of objects being loaded waits until the whole tree and its references exist.
    void suspendActivation() { ++suspended_; }
    void resumeActivation(SceneObject& root);
    void resumeActivationWithoutRoot() {
        if (suspended_ > 0) --suspended_;
    }
    bool activationSuspended() const { return suspended_ > 0; }
    void adoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> releaseRoot(SceneObject& object);

private:
    void flushStarts();
    void destroyTree(SceneObject& object);
    void compactLists();
    void addSystem(std::size_t slot, std::unique_ptr<SceneSystem> system);
    struct KindIndex {
        KindMatch matches = nullptr;
        std::vector<Component*> members;
    };
    KindIndex& addKindIndex(std::size_t slot, KindMatch matches);

    EngineContext& context_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> update_, fixed_, late_, pendingStart_;
    std::vector<Ref<SceneObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    // flushDestroys' working lists, kept so that a frame in which something goes allocates nothing.
    std::vector<Ref<SceneObject>> flushObjects_;
    std::vector<Ref<Component>> flushComponents_;
    std::vector<Ref<SceneObject>> flushOwners_;
    std::vector<SceneObject*> flushDoomed_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemBySlot_;
    std::vector<std::unique_ptr<KindIndex>> kindBySlot_;
    std::vector<KindIndex*> kinds_;
    RoutineScheduler routines_;
    int suspended_ = 0;
    bool listsDirty_ = false;
};

template <class T>
T* Scene::findComponent(bool includeInactive) const {
    for (auto& r : roots_)
        if (auto* t = r->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& r : roots_) r->getComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class S>
S& Scene::system() {
    const std::size_t slot = scene_detail::kindSlot<S>();
    if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<S&>(*systemBySlot_[slot]);
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    addSystem(slot, std::move(s));
    return ref;
}

template <class S>
S* Scene::findSystem() const {
    const std::size_t slot = scene_detail::kindSlot<S>();
    return slot < systemBySlot_.size() ? static_cast<S*>(systemBySlot_[slot]) : nullptr;
}

template <class T>
const std::vector<Component*>& Scene::componentsOfKind() {
    const std::size_t slot = scene_detail::kindSlot<T>();
    if (slot < kindBySlot_.size() && kindBySlot_[slot]) return kindBySlot_[slot]->members;
    return addKindIndex(slot, [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; }).members;
}

}  // namespace engine
