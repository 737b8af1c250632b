#pragma once
// A headless runtime with a physics world and small builders for the objects the physics tests use.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_logger.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using namespace engine;

struct PhysicsTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};

    Scene& scene() { return rt.scene(); }
    PhysicsWorld& world() { return rt.scene().system<PhysicsWorld>(); }
    /// One frame of exactly one fixed step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) rt.frame(0.02);
    }

    /// A static box; its top face is at y = top.
    SceneObject& ground(float top = 0.f, float bounciness = 0.f, Vec3 size = {40, 1, 40}) {
        auto& o = scene().createObject("Ground");
        o.transform().setPosition({0, top - size.y / 2, 0});
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.material.bounciness = bounciness;
        return o;
    }

    SceneObject& ball(const std::string& name, Vec3 at, float radius = 0.25f, float bounciness = 0.f,
                      bool trigger = false) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<SphereCollider>();
        c.radius = radius;
        c.isTrigger = trigger;
        c.material.bounciness = bounciness;
        o.addComponent<Rigidbody>();
        return o;
    }

    SceneObject& box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
};

}  // namespace physics_test
