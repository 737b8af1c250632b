#pragma once
// A path through points, straight or smooth (Catmull-Rom through every point), measured along its length
// so that motion along it can keep an even speed.
#include <vector>

#include "engine/scene/math.h"

namespace engine {

class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, bool smooth);

    const std::vector<Vec3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    /// Length in metres (of the curve, for a smooth path).
    float length() const { return dist_.empty() ? 0.f : dist_.back(); }
    /// The point a fraction `f` of the length along (clamped to 0..1); 0 and 1 give the end points exactly.
    Vec3 at(float f) const;

private:
    Vec3 curve(float s) const;  // s: segment index + parameter within it

    std::vector<Vec3> points_;
    bool smooth_ = false;
    int samplesPerSegment_ = 1;
    std::vector<float> dist_;  // length from the start at each sample
};

}  // namespace engine
