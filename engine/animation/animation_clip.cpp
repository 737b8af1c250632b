/*
 * Prepares keyframe tracks once and then evaluates them at arbitrary times. Building a clip sorts
 * its events, forces active tracks to step, aligns rotation signs and computes spline slopes.
 * Sampling changes nothing: it finds the segment around the time by binary search and interpolates
 * there, relying on that preparation because a Smooth track reads one slope per key.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace engine {

// Entries stand in enumerator order, because the clip parser casts an index in this list straight
// to WrapMode.
std::span<const char* const> enumNames(WrapMode) {
    static const char* const names[] = {"Default", "Once", "Loop", "PingPong", "ClampForever"};
    return names;
}

const char* clipPropertyName(ClipProperty p) {
    switch (p) {
        case ClipProperty::Position: return "position";
        case ClipProperty::Rotation: return "rotation";
        case ClipProperty::Scale: return "scale";
        case ClipProperty::Color: return "color";
        case ClipProperty::Active: return "active";
    }
    return "?";
}

namespace {

// Quat's constructor takes w first while the packed Vec4 keeps it last, so the components are
// reordered here.
Quat toQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
Vec4 fromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }

void prepareSlopes(ClipTrack& tr) {
    const std::size_t n = tr.values.size();
    if (tr.property == ClipProperty::Rotation) {
        // Neighbouring keys on the same hemisphere, so every segment turns the short way.
        for (std::size_t i = 1; i < n; ++i)
            if (glm::dot(tr.values[i - 1], tr.values[i]) < 0.f) tr.values[i] = -tr.values[i];
    }
    tr.slopes.clear();
    if (tr.interpolation != Interpolation::Smooth) return;
    tr.slopes.assign(n, Vec4(0.f));
    // Catmull-Rom slopes from the neighbours (by time, so uneven key spacing keeps its speed); flat ends.
    // Rotations take the same spline through their hemisphere-aligned quaternions, normalised when sampled:
    // smooth through the keys (kept under 180 degrees apart) without the trigonometry of slerp-based splines.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // With keys 0, 2, 6 at times 0, 1, 3, the middle slope is (6 - 0) / (3 - 0) = 2 per
        // second.
        const float dt = tr.times[i + 1] - tr.times[i - 1];
        if (dt > 0.f) tr.slopes[i] = (tr.values[i + 1] - tr.values[i - 1]) / dt;
    }
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap, std::vector<ClipTrack> tracks,
                             std::vector<ClipEvent> events)
    : name_(std::move(name)), length_(std::max(0.f, length)), wrap_(wrap == WrapMode::Default ? WrapMode::Once : wrap),
      tracks_(std::move(tracks)), events_(std::move(events)) {
    // Stable, so events sharing a time keep the order they were given in.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    for (auto& tr : tracks_) {
        if (tr.property == ClipProperty::Active) tr.interpolation = Interpolation::Step;
        prepareSlopes(tr);
    }
}

Vec4 ClipTrack::sample(float t) const {
    const std::size_t n = times.size();
    if (n == 0) return Vec4(0.f);
    if (n == 1 || t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The early returns leave t strictly inside the key range, so i + 1 is a valid index. With
    // times 0, 1, 3 and t = 1, upper_bound lands on index 2 and i is 1.
    const std::size_t i = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    if (interpolation == Interpolation::Step) return values[i];
    const float span = times[i + 1] - times[i];
    const float u = span > 0.f ? (t - times[i]) / span : 1.f;
    if (interpolation == Interpolation::Linear) {
        if (property == ClipProperty::Rotation)
            return fromQuat(glm::normalize(glm::slerp(toQuat(values[i]), toQuat(values[i + 1]), u)));
        return values[i] + (values[i + 1] - values[i]) * u;
    }
    // Cubic Hermite on the segment.
    const float u2 = u * u, u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Slopes are per second but u runs 0 to 1 over the segment, hence the factor span.
    Vec4 v = h00 * values[i] + h10 * span * slopes[i] + h01 * values[i + 1] + h11 * span * slopes[i + 1];
    // The curve can overshoot its keys, so colours are brought back into 0..1.
    if (property == ClipProperty::Color) v = glm::clamp(v, Vec4(0.f), Vec4(1.f));
    if (property == ClipProperty::Rotation) v = glm::normalize(v);
    return v;
}

}  // namespace engine
