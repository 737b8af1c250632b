/*
 * Measures a path once and then answers positions by distance. The constructor stores the running
 * length at evenly spaced curve parameters; at() searches that table for a distance, interpolates
 * a parameter, and curve() turns it into a point. On a smooth path the lengths are sums of short
 * chords.
 */
#include "engine/animation/tween_path.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The initializers rely on the members' declaration order: smooth_ reads the filled points_, and
// samplesPerSegment_ reads smooth_. Two points have nothing to bend around, so they stay straight.
TweenPath::TweenPath(std::vector<Vec3> points, bool smooth)
    : points_(std::move(points)), smooth_(smooth && points_.size() > 2), samplesPerSegment_(smooth_ ? 24 : 1) {
    if (points_.size() < 2) {
        dist_.assign(1, 0.f);
        return;
    }
    const int samples = static_cast<int>(points_.size() - 1) * samplesPerSegment_;
    dist_.resize(static_cast<std::size_t>(samples) + 1);
    dist_[0] = 0.f;
    Vec3 prev = points_.front();
    for (int i = 1; i <= samples; ++i) {
        const Vec3 p = curve(static_cast<float>(i) / samplesPerSegment_);
        dist_[static_cast<std::size_t>(i)] = dist_[static_cast<std::size_t>(i) - 1] + glm::length(p - prev);
        prev = p;
    }
}

Vec3 TweenPath::curve(float s) const {
    const std::size_t segs = points_.size() - 1;
    // The last sample belongs to the last segment: with three points, s = 2 gives i = 1 and u = 1.
    std::size_t i = std::min(static_cast<std::size_t>(std::max(0.f, std::floor(s))), segs - 1);
    const float u = std::clamp(s - static_cast<float>(i), 0.f, 1.f);
    const Vec3& p1 = points_[i];
    const Vec3& p2 = points_[i + 1];
    if (!smooth_) return p1 + (p2 - p1) * u;
    // Uniform Catmull-Rom; the ends continue their first and last segments.
    const Vec3 p0 = i > 0 ? points_[i - 1] : 2.f * p1 - p2;
    const Vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : 2.f * p2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

Vec3 TweenPath::at(float f) const {
    if (points_.empty()) return Vec3(0.f);
    if (points_.size() == 1 || f <= 0.f) return points_.front();
    if (f >= 1.f) return points_.back();
    const float total = dist_.back();
    if (total <= 0.f) return points_.front();
    const float d = f * total;
    // With dist_ = {0, 3, 7} and f = 0.5, d is 3.5, j is 1 and frac is 0.125, so curve() gets
    // 1.125 on a straight path. The upper bound on j covers a d that rounds up to the total.
    const std::size_t j = std::min(
        static_cast<std::size_t>(std::upper_bound(dist_.begin(), dist_.end(), d) - dist_.begin()) - 1, dist_.size() - 2);
    const float span = dist_[j + 1] - dist_[j];
    const float frac = span > 0.f ? (d - dist_[j]) / span : 0.f;
    return curve((static_cast<float>(j) + frac) / samplesPerSegment_);
}

}  // namespace engine
