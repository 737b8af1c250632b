/*
 * Colour, rotation and stepping helpers for the value types in math.h; the two Euler conversions
 * share one Y-X-Z order and must change together.
 */
#include "engine/scene/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

namespace engine {

Color Color::fromHex(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

Color Color::lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat quatFromEuler(Vec3 d) {
    const Vec3 r = glm::radians(d);
    // Applied Z, then X, then Y: q = qY * qX * qZ.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

// -90 becomes 270. Adding 360 to a tiny negative can round to 360 itself, so values from about
// 359.9999 up snap to 0.
static float wrapDegrees(float a) {
    float w = std::fmod(a, 360.f);
    if (w < 0) w += 360.f;
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}

// X leaves the matrix within -90 to 90 before wrapping, so the angles can differ from those put
// in: (100, 0, 0) returns as about (80, 180, 180), the same rotation.
Vec3 eulerFromQuat(const Quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

bool samePosition(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool approximately(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max({1.f, std::fabs(a), std::fabs(b)});
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // The zero test matters when maxStep is negative, where it prevents a division by zero.
    if (len <= maxStep || len == 0.f) return target;
    return current + d / len * maxStep;
}

float moveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace engine
