#pragma once
// A per-scene engine service (physics world, animation, renderer lists) created on first use and stepped
// by the scene in its frame phase.

namespace engine {

class Scene;

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : scene_(scene) {}
    virtual ~SceneSystem() = default;
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    /// Lower runs first within a phase.
    virtual int order() const { return 0; }
    /// After fixedUpdate on all components (physics steps and delivers contacts here).
    virtual void fixedStep() {}
    /// The animation phase, after update.
    virtual void animate() {}
    /// After lateUpdate, before rendering (sync of render data).
    virtual void preRender() {}

    Scene& scene() const { return scene_; }

private:
    Scene& scene_;
};

}  // namespace engine
