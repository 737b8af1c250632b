#pragma once
// Plays keyframe clips by name on an object and its children: play, cross-fade, stop, per-clip speed and
// time, wrap modes and clip events. Clips advance in the animation phase (after update, before lateUpdate).
//   {"type": "Animation", "clips": ["Idle", "Run"], "clip": "Idle", "playAutomatically": true, "wrapMode": "Loop"}
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class AnimatedColorTarget;

class Animation : public Component {
public:
    /// Names of the clips this object plays (files assets/clips/<name>.json).
    std::vector<std::string> clips;
    /// The default clip: played by play() and, with playAutomatically, when the component starts.
    std::string clip;
    bool playAutomatically = true;
    /// Overrides every clip's own wrap mode unless Default.
    WrapMode wrapMode = WrapMode::Default;

    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    /// Plays the default clip. False (and one log line per name) when it is unknown.
    bool play();
    /// Plays `name` at full weight and stops every other clip. A clip already playing goes on from its time.
    /// An unknown name logs one line (once per name) and changes nothing.
    bool play(std::string_view name);
    /// Fades `name` in and every other playing clip out over `seconds`, blending their poses; the faded-out
    /// clips stop when their weight reaches 0. Starts `name` from its time if it is not playing.
    bool crossFade(std::string_view name, float seconds = 0.3f);
    /// Stops every clip and rewinds it to 0; the pose stays as it was last sampled.
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The state of a clip (speed, time, length, wrap mode), or nullptr when the name is unknown.
    AnimationState* state(std::string_view name);
    /// Adds a clip made in code under its own name, replacing a clip of that name that is not playing (whose
    /// state pointer then dies); a playing one is kept.
    void addClip(std::shared_ptr<const AnimationClip> clip);
    /// Applies the pose of the current times now, without advancing time or firing events.
    void sample() { advance(0.0); }

    /// The animation phase: advance every playing clip by `dt` game seconds, blend, apply, fire events.
    void advance(double dt);

private:
    struct Channel {
        Ref<SceneObject> target;
        ClipProperty property = ClipProperty::Position;
        float weight = 0, bestWeight = 0;
        Vec4 sum{0.f}, best{0.f}, last{0.f};
        bool applied = false;
        // Colour channels: the target's components that take the colour, found again when its components change.
        std::vector<std::pair<Ref<Component>, AnimatedColorTarget*>> colorTargets;
        unsigned colorLookedAt = 0;
        bool colorLooked = false;
    };
    struct PendingEvent {
        double at;
        AnimationState* state;
        unsigned generation;
        const ClipEvent* event;
    };

    void ensureLoaded();
    AnimationState* findState(std::string_view name) const;
    AnimationState* stateOrLog(std::string_view name);
    AnimationState& addState(const std::string& name, std::shared_ptr<const AnimationClip> clip);
    void bind(AnimationState& s, bool logMissing);
    void startState(AnimationState& s);
    void collectEvents(AnimationState& s, double from, double to);
    void blendAndApply();
    bool applySingle();
    void dispatchEvents();
    void deliver(const AnimationState& s, const ClipEvent& e, const LifeToken& life);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Channel> channels_;
    std::vector<PendingEvent> pending_;
    std::vector<AnimationState*> finished_;  // reached the end of a Once pass or faded out this frame
    std::vector<std::string> reported_;  // names already logged (unknown clips, receiver-less events)
    bool registered_ = false;
};

}  // namespace engine
