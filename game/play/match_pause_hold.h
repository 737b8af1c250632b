#pragma once
// MatchPauseHold: what the pause screen holds still behind it. While the match is paused every clip playing in
// the street and on the figures stands at its frame, and every body in free flight or falling hangs where it
// is, and the street's parts (PauseHeld: rides, vans, trains, score texts) stop with their countdowns; resuming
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
class PauseHeld;

class MatchPauseHold {
public:
    /// Stops the clips, the moving bodies and the street's parts at game time `now`. A second hold while
    /// holding does nothing.
    void hold(engine::Scene& scene, float now);
    /// Gives back at game time `now` what hold() stopped (what was destroyed meanwhile is skipped).
    void release(float now);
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
    struct HeldPart {
        engine::Ref<engine::Component> component;
        PauseHeld* held;
        bool wasEnabled;  // switched off by the hold (else it had switched itself off)
    };
    std::vector<HeldPart> objects_;
    std::vector<engine::Ref<AnimationCheck>> drivenClips_;
    float now_ = 0;
    bool holding_ = false;
};

}  // namespace game
