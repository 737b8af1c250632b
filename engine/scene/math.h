#pragma once
// Value types and conventions of the world: metres, seconds, degrees; left-handed axes (+X right, +Y up,
// +Z forward); Euler angles apply Z, then X, then Y.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color fromHex(unsigned rgb, float alpha = 1.f);
    static Color lerp(const Color& a, const Color& b, float t);
};

/// Rectangle in pixels or viewport units: x, y is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quat quatFromEuler(Vec3 degrees);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of quatFromEuler).
Vec3 eulerFromQuat(const Quat& q);
/// Positions equal when their squared distance is below 1e-10.
bool samePosition(Vec3 a, Vec3 b);
/// Floats approximately equal within 1e-6 of the larger magnitude.
bool approximately(float a, float b);
/// Moves `current` towards `target` by at most `maxStep`, stopping exactly on the target.
Vec3 moveTowards(Vec3 current, Vec3 target, float maxStep);
float moveTowards(float current, float target, float maxStep);

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

}  // namespace engine
