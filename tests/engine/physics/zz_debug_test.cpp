/*
 * Drops a cart on flat ground and logs how it lands; the tests hold no expectations, so their
 * output is meant to be read. The cart is one rigidbody whose colliders are four child spheres,
 * and a component on a wheel can print the separation of each contact. Environment variables
 * switch the extra loggers and the per-step readout on or off.
 */
#include "engine/app/log.h"
#include "physics_fixture.h"
using namespace engine;
using physics_test::PhysicsTest;
struct Dbg : Component {
    void onCollisionStay(const Collision& c) override { for (auto& p : c.contacts) engine::logf("  stay sep %.4f", p.separation); }
    void onCollisionEnter(const Collision& c) override { for (auto& p : c.contacts) engine::logf("  enter sep %.4f", p.separation); }
};
TEST_F(PhysicsTest, ZZDebugCart) {
    ground();
    auto& body = scene().createObject("Cart");
    body.transform().setPosition({0, 2, 0});
    auto& rb = body.addComponent<Rigidbody>();
    if (getenv("LOGGER")) body.addComponent<ContactLogger>();
    // The wheels' lowest points are 0.5 + 0.25 = 0.75 below the body's origin, so from y = 2 the
    // cart falls 1.25 m and settles near y = 0.75.
    for (Vec2 xz : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        auto& wheel = scene().createObject("Wheel", &body);
        wheel.transform().setLocalPosition({xz.x, -0.5f, xz.y});
        wheel.addComponent<SphereCollider>().radius = 0.25f;
    }
    body.child(0)->addComponent<Dbg>();
    for (int i = 0; i < 60; ++i) {
        step();
        // Setting NOREAD skips reading the body between steps as well as the log line.
        if (getenv("NOREAD")) continue;
        auto v = rb.velocity(); auto w = rb.angularVelocity();
        engine::logf("%d y=%.4f vy=%.3f w=(%.2f %.2f %.2f)", i, body.transform().position().y, v.y, w.x, w.y, w.z);
    }
}
TEST_F(PhysicsTest, ZZDebugCart2) {
    ground();
    auto& body = scene().createObject("Cart");
    body.transform().setPosition({0, 2, 0});
    auto& rb = body.addComponent<Rigidbody>();
    auto& bodyLog = body.addComponent<ContactLogger>();
    for (Vec2 xz : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        auto& wheel = scene().createObject("Wheel", &body);
        wheel.transform().setLocalPosition({xz.x, -0.5f, xz.y});
        wheel.addComponent<SphereCollider>().radius = 0.25f;
    }
    if (getenv("WL")) body.child(0)->addComponent<ContactLogger>();
    if (getenv("DBG")) body.child(0)->addComponent<Dbg>();
    step(100);
    (void)rb; (void)bodyLog;
}
