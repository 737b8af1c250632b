/*
 * Records where a moving object has been, as a list of timed points. Each late update first
 * expires old points, then may lay a new one at the object's position; ageFraction() measures
 * against the clock value stored by that update.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(TrailRenderer);

namespace {
constexpr std::size_t kMaxPoints = 512;
}

void TrailRenderer::fields(Fields& f) {
    f("time", time);
    f("startWidth", startWidth);
    f("endWidth", endWidth);
    f("startColor", startColor);
    f("endColor", endColor);
    f("minVertexDistance", minVertexDistance);
    f("texture", texture, AssetKind::Texture);
    f("additive", additive);
    f("emitting", emitting);
}

void TrailRenderer::onEnable() {
    points_.reserve(kMaxPoints);
    // Enabling again starts an empty trail, so no ribbon joins the old place to the new one.
    points_.clear();
    RenderLists::add(scene().system<RenderLists>().trails, this);
}
void TrailRenderer::onDisable() { RenderLists::remove(scene().system<RenderLists>().trails, this); }

float TrailRenderer::ageFraction(const Point& p) const {
    // With time 0.5, a point laid 0.2 s ago gives 0.4; a time of zero or less puts every point at
    // the tail.
    return time > 0 ? std::clamp(float((now_ - p.born) / time), 0.f, 1.f) : 1.f;
}

void TrailRenderer::lateUpdate() {
    now_ = context().time.time();
    // Drop the points that have lived their time (oldest first).
    std::size_t dead = 0;
    while (dead < points_.size() && now_ - points_[dead].born >= time) ++dead;
    // Points are appended in time order, so the expired ones are all at the front.
    if (dead) points_.erase(points_.begin(), points_.begin() + std::ptrdiff_t(dead));
    if (!emitting) return;
    const Vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
        // When full, the oldest point goes early to make room.
        if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
        points_.push_back({here, now_});
    }
}

}  // namespace engine
