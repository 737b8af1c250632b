#include "game/play/projectile_velocity.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace game {

float ProjectileVelocity::InitialVelocity(engine::Vec3 T, engine::Transform& ball, float angle, float gravityY) {
    constexpr float kDeg = 0.017453292f;
    const engine::Vec3 P = ball.position();
    // 1. Face the target horizontally.
    ball.lookAt({T.x, P.y, T.z});
    // 2. The target's elevation seen from the ball, without sign.
    const engine::Vec3 toTarget = T - P;
    float alpha = 0.f;
    if (glm::length(toTarget) > 1e-6f) {
        const float c = glm::dot(glm::normalize(toTarget), ball.forward());
        alpha = std::acos(std::fmax(-1.f, std::fmin(1.f, c))) / kDeg;
    }
    // 3. Pitch up by the launch angle (about the ball's own x axis; negative is up on the left-handed axes).
    ball.rotate({-angle, 0.f, 0.f}, engine::Space::Self);
    // 4-6.
    const float d = glm::length(toTarget);
    const float th = angle * kDeg, a = alpha * kDeg;
    const float s = T.y > P.y ? std::sin(2 * th - a) - std::sin(a) : std::sin(2 * th + a) + std::sin(a);
    if (s == 0.f) return 0.f;  // a target straight up the launch line: no finite speed reaches it
    const float ca = std::cos(a);
    return std::sqrt(std::fabs(ca * ca * d * std::fabs(gravityY) / s));
}

}  // namespace game
