#pragma once
// The scene's running path tweens, advanced in the animation phase, with a pause and resume of them all.
#include <vector>

#include "engine/scene/scene_system.h"

namespace engine {

class PathTween;

class PathTweenSystem : public SceneSystem {
public:
    explicit PathTweenSystem(Scene& scene) : SceneSystem(scene) {}
    /// After the Animations.
    int order() const override { return 1; }
    void animate() override;

    /// Enabled tweens register (adding or removing during the phase is safe).
    void add(PathTween& t);
    void remove(PathTween& t);
    /// Pauses every tween that is playing and not paused; resumeAll resumes every paused one.
    void pauseAll();
    void resumeAll();

private:
    std::vector<PathTween*> list_;
    bool holes_ = false;
};

}  // namespace engine
