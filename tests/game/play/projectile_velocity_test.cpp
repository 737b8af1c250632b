// The launch speed lands a simulated projectile on the aim marker for each launch angle the strike uses.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "game/play/projectile_velocity.h"

using namespace engine;

TEST(ProjectileVelocityTest, ProjectilePassesThroughTheTarget) {
    Runtime rt{RuntimeConfig{}};
    const float g = -9.81f;
    struct Case {
        Vec3 target;
        float angle;
    };
    const Case cases[] = {{{3, 1, 25}, 10}, {{-6, 4, 30}, 15}, {{2, 8, 35}, 25}, {{-1, 12, 28}, 35},
                          {{5, -0.5f, 20}, 15}, {{0, 1, 40}, 25}};
    for (auto& c : cases) {
        auto& ball = rt.scene().createObject("Ball");
        ball.transform().setPosition({0, 1, 0});
        const float speed = game::ProjectileVelocity::InitialVelocity(c.target, ball.transform(), c.angle, g);
        Vec3 v = ball.transform().forward() * speed;
        // The launch direction is the requested angle above the horizontal, towards the target.
        EXPECT_NEAR(glm::degrees(std::asin(glm::normalize(v).y)), c.angle, 1e-3);
        // Closed-form flight: find the time the horizontal distance is covered, compare the height.
        const Vec3 p0 = ball.transform().position();
        const Vec2 horiz{c.target.x - p0.x, c.target.z - p0.z};
        const float vh = glm::length(Vec2(v.x, v.z));
        const float t = glm::length(horiz) / vh;
        const float y = p0.y + v.y * t + 0.5f * g * t * t;
        EXPECT_NEAR(y, c.target.y, 0.02f) << "angle " << c.angle;
        // And it is heading at the target horizontally.
        EXPECT_NEAR(glm::dot(glm::normalize(Vec2(v.x, v.z)), glm::normalize(horiz)), 1.f, 1e-4f);
        rt.scene().destroyImmediate(ball);
    }
}

TEST(ProjectileVelocityTest, LevelTargetUsesSinTwoTheta) {
    Runtime rt{RuntimeConfig{}};
    auto& ball = rt.scene().createObject("Ball");
    ball.transform().setPosition({0, 0, 0});
    const float d = 20, g = 9.81f;
    const float speed = game::ProjectileVelocity::InitialVelocity({0, 0, d}, ball.transform(), 15, -g);
    EXPECT_NEAR(speed, std::sqrt(d * g / std::sin(glm::radians(30.f))), 1e-3);
}
