#pragma once
// A ribbon behind a moving object: points recorded after animations each frame (when the object moved at
// least minVertexDistance), each fading out `time` seconds after it was laid; width and colour run from the
// head (start) to the tail (end). The ribbon turns to face the camera.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class TrailRenderer : public Component {
public:
    float time = 0.5f;               ///< seconds a point lives
    float startWidth = 0.2f, endWidth = 0.f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    std::string texture;             ///< empty: plain colour
    bool additive = false;
    /// While off, no new points are laid (the old ones still fade).
    bool emitting = true;

    struct Point {
        Vec3 position{0.f};
        double born = 0;
    };
    /// Living points, oldest first.
    const std::vector<Point>& points() const { return points_; }
    /// Removes every point (after a teleport).
    void clear() { points_.clear(); }
    /// 0 at the head, 1 at the tail end of life.
    float ageFraction(const Point& p) const;

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    std::vector<Point> points_;
    double now_ = 0;
};

}  // namespace engine
