#pragma once
// The playing state of one clip on one Animation: speed, time, wrap mode and blend weight. Owned by its
// Animation; the pointer stays valid as long as the component lives.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip, WrapMode wrap)
        : name_(std::move(name)), clip_(std::move(clip)), wrap_(wrap) {}

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }

    /// Clip seconds per game second; 0 freezes the clip where it is (it stays playing), below 0 plays back.
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    /// Seconds played since the start: keeps counting past the length for Loop, PingPong and ClampForever.
    /// 0 when stopped (a Once clip stops, and so rewinds, when it reaches its end).
    float time() const { return static_cast<float>(time_); }
    /// Jumps to a time without firing the events in between; the pose follows in the next animation phase.
    void setTime(float t);
    /// time / length (above 1 after the first pass of a looping clip).
    float normalizedTime() const;
    void setNormalizedTime(float n) { setTime(n * length()); }
    /// Seconds of one pass of the clip.
    float length() const { return clip_->length(); }
    WrapMode wrapMode() const { return wrap_; }
    /// Default goes back to the clip's own mode.
    void setWrapMode(WrapMode w) { wrap_ = w == WrapMode::Default ? clip_->wrapMode() : w; }
    /// Blend weight 0..1 (moves during a cross-fade).
    float weight() const { return weight_; }
    bool playing() const { return playing_; }
    /// The clip-local time of the pose now, within 0..length, after wrapping.
    float localTime() const;

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    std::vector<int> channels_;  // per track: index into the Animation's channels, -1 when the path is missing
    // Only positions, rotations and scales, each on a channel of its own in channel order: played alone at
    // full weight, its samples go straight onto the transforms.
    bool posesOnly_ = false;
    double time_ = 0;
    float speed_ = 1;
    float weight_ = 0, targetWeight_ = 0, fadeRate_ = 0;
    WrapMode wrap_;
    bool playing_ = false;
    bool fresh_ = true;        // started at time 0: events at 0 fire on the first advance
    unsigned generation_ = 0;  // bumped when play/stop restart the clip, so stale events are dropped
};

}  // namespace engine
