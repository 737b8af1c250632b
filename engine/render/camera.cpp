/*
 * Converts points between world, viewport (0 to 1 across the camera's rectangle) and screen
 * pixels, and keeps enabled cameras in the scene's RenderLists, where main() looks for them.
 * Screen conversions go through viewport space, and rays are built from viewportToWorldPoint().
 * The z of a viewport or screen point is its distance along the camera's forward axis, which lets
 * a point be converted back.
 */
#include "engine/render/camera.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(Camera);

std::span<const char* const> enumNames(CameraClear) {
    static constexpr std::array<const char*, 3> names{"color", "depth", "none"};
    return names;
}

void Camera::fields(Fields& f) {
    f("fieldOfView", fieldOfView_);
    f("nearClipPlane", near_);
    f("farClipPlane", far_);
    f("orthographic", orthographic_);
    f("orthographicSize", orthographicSize_);
    f("rect", rect_);
    f("depth", depth_);
    f("clearMode", clear_);
    f("backgroundColor", background_);
    f("cullingMask", cullingMask_);
}

void Camera::onEnable() { RenderLists::add(scene().system<RenderLists>().cameras, this); }
void Camera::onDisable() { RenderLists::remove(scene().system<RenderLists>().cameras, this); }

Rect Camera::pixelRect() const {
    const auto& s = context().screen;
    const float w = float(s.width), h = float(s.height);
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rectangle without height falls back to 1 to avoid dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so a scaled object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_)
        return glm::orthoLH_NO(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_, near_, far_);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.f);
    const Vec4 clip = projectionMatrix() * view;
    // In perspective w equals the view depth, so it nears zero in the camera's plane; the floor
    // keeps the division finite. Behind the camera w is negative and x and y come out mirrored,
    // which a negative z reveals.
    const float w = std::abs(clip.w) > 1e-20f ? clip.w : 1e-20f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    const float nx = vp.x * 2.f - 1.f, ny = vp.y * 2.f - 1.f;
    float halfH = orthographicSize_;
    // Half the visible height grows with depth: a 60 degree field of view at depth 10 gives about
    // 5.77. In orthographic mode it is the same at every depth.
    if (!orthographic_) halfH = vp.z * std::tan(glm::radians(fieldOfView_) * 0.5f);
    const Vec3 view(nx * halfH * aspect(), ny * halfH, vp.z);
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec2 vp) const {
    const Vec3 nearPoint = viewportToWorldPoint({vp.x, vp.y, near_});
    // Perspective rays fan out from the camera's position through the near-plane point;
    // orthographic rays run parallel to forward.
    Vec3 dir = orthographic_ ? transform().forward() : nearPoint - transform().position();
    const float len = glm::length(dir);
    // With a near distance of 0 both points coincide, so forward stands in for the missing
    // direction.
    dir = len > 1e-12f ? dir / len : transform().forward();
    return {nearPoint, dir};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec3 vp = screenToViewportPoint({screen.x, screen.y, 0.f});
    return viewportPointToRay({vp.x, vp.y});
}

Camera* Camera::main(Scene& scene) {
    auto* lists = scene.findSystem<RenderLists>();
    if (!lists) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : lists->cameras) {
        if (!c->isActiveAndEnabled()) continue;
        // The first enabled camera with the tag wins whatever its depth. Otherwise the lowest
        // depth wins, and on a tie the one earlier in the list.
        if (c->object().compareTag("MainCamera")) return c;
        if (!best || c->depth() < best->depth()) best = c;
    }
    return best;
}

}  // namespace engine
