#pragma once
// MatchPauseHold: what the pause screen holds still behind it. While the match is paused every clip playing in
// the street and on the figures stands at its frame, and every body in free flight or falling hangs where it
// is, and the street's objects stop their own motion (rides, vans, trains and their countdowns); resuming
// plays each clip on from its frame at its own speed and gives each body its motion back. Screens (everything
// under a screen slot or a screen) go on animating. The match controller holds and releases it.
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace engine {
class Animation;
class Component;
class Rigidbody;
class Scene;
class SceneObject;
}  // namespace engine

namespace game {

class AnimationCheck;

class MatchPauseHold {
public:
    /// Stops the clips and the moving bodies of the scene's world. A second hold while holding does nothing.
    void hold(engine::Scene& scene);
    /// Gives back what hold() stopped (what was destroyed meanwhile is skipped).
    void release();
    bool holding() const { return holding_; }

private:
    struct HeldClip {
        engine::Ref<engine::Animation> animation;
        std::string clip;
        float speed;
    };
    struct HeldBody {
        engine::Ref<engine::Rigidbody> body;
        engine::Vec3 velocity, angularVelocity;
    };
    void holdTree(engine::SceneObject& o);

    std::vector<HeldClip> clips_;
    std::vector<HeldBody> bodies_;
    std::vector<engine::Ref<engine::Component>> objects_;  // street objects and score texts switched off
    std::vector<engine::Ref<AnimationCheck>> drivenClips_;
    bool holding_ = false;
};

}  // namespace game
