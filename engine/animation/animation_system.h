#pragma once
// The scene's animation phase: advances every enabled Animation once per frame by the frame's game delta,
// and keeps the clips parsed from assets/clips/ for the scene.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_system.h"

namespace engine {

class Animation;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : SceneSystem(scene) {}
    int order() const override { return 0; }
    void animate() override;

    /// Animations register while enabled (adding or removing during the phase is safe).
    void add(Animation& a);
    void remove(Animation& a);
    std::size_t count() const;

    /// The clip assets/clips/<name>.json, parsed once; nullptr and one log line when it is missing or broken.
    std::shared_ptr<const AnimationClip> clip(const std::string& name);

private:
    std::vector<Animation*> list_;
    bool holes_ = false;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::set<std::string> failed_;
};

}  // namespace engine
