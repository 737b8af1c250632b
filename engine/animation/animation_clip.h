#pragma once
// A keyframe clip: tracks of local position, rotation, scale, material colour and active flag on objects
// addressed by child path, plus events at times. Clips are immutable once built and shared between the
// Animation components that play them. File format: assets/clips/README.md.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/math.h"

namespace engine {

/// What happens when a clip's time runs past its end. Default: use the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };
std::span<const char* const> enumNames(WrapMode);

/// The property a track animates (always local to the target's parent).
enum class ClipProperty { Position, Rotation, Scale, Color, Active };

/// Between keys: straight (slerp for rotations), smooth (Hermite with Catmull-Rom slopes) or held.
enum class Interpolation { Linear, Smooth, Step };

/// One animated property of one object. Values are packed in a Vec4: position and scale xyz, rotation a
/// quaternion (x, y, z, w), colour rgba, active x (0 or 1).
struct ClipTrack {
    std::string path;  ///< child path from the animated object; "" is the object itself
    ClipProperty property = ClipProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  ///< strictly increasing, seconds
    std::vector<Vec4> values;
    std::vector<Vec4> slopes;  ///< Smooth: per-second slopes

    /// The value at clip-local time t (held before the first and after the last key).
    Vec4 sample(float t) const;
};

/// A call at a clip time: `method` with `text` on every component of the animated object that handles it.
struct ClipEvent {
    float time = 0;
    std::string method;
    std::string text;
};

class AnimationClip {
public:
    /// Builds a clip from parts; sorts events by time and prepares smooth slopes. Keys must already be valid.
    AnimationClip(std::string name, float length, WrapMode wrap, std::vector<ClipTrack> tracks,
                  std::vector<ClipEvent> events);

    /// Parses clip JSON (see assets/clips/README.md). Throws LoadError naming `file` and the JSON path.
    static std::shared_ptr<const AnimationClip> fromJson(const nlohmann::json& data, std::string name,
                                                         const std::string& file);

    const std::string& name() const { return name_; }
    /// Seconds of one pass.
    float length() const { return length_; }
    /// Never Default.
    WrapMode wrapMode() const { return wrap_; }
    const std::vector<ClipTrack>& tracks() const { return tracks_; }
    /// Sorted by time.
    const std::vector<ClipEvent>& events() const { return events_; }

private:
    std::string name_;
    float length_;
    WrapMode wrap_;
    std::vector<ClipTrack> tracks_;
    std::vector<ClipEvent> events_;
};

/// Name of a property as written in clip files ("position", "rotation", "scale", "color", "active").
const char* clipPropertyName(ClipProperty p);

}  // namespace engine
