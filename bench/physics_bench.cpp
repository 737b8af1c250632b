// Cost of one physics step: 200 dynamic spheres and boxes dropping onto a static ground, with Bullet used
// directly and through the engine (poses written back to transforms, contact call-backs delivered).
// Every 250 steps (5 s) the bodies are put back up in the air, outside the timing, so both measure the
// same mix of falling, piling and resting bodies.
#include <benchmark/benchmark.h>

#include "bench/bench_floor.h"
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kResetEvery = 250;
// Only the raw loop passes this step length; runFixedStep takes none, so the ratio compares equal
// steps only while the engine's own fixed step is the same.
constexpr float kDt = 0.02f;

// Where body i starts: a 10 × 10 grid, layers 1.2 m apart, a little offset so the piles topple.
btVector3 startOf(int i) {
    const int layer = i / 100, cell = i % 100;
    // Integer division picks the layer and the row. For i = 137, layer is 1 and cell is 37, which
    // gives x = 6.3 - 4 + 0.13 = 2.43, y = 2.2 and z = 2.7 - 4 + 0.07 = -1.23.
    return {(cell % 10) * 0.9f - 4.f + layer * 0.13f, 1.f + layer * 1.2f, (cell / 10) * 0.9f - 4.f + layer * 0.07f};
}
// Both benchmarks choose shapes through this, so 200 bodies are 100 spheres and 100 boxes in
// either one.
bool isSphere(int i) { return i % 2 == 0; }

// Steps a hand-built Bullet world and records its time per step as the floor that BM_EngineStep
// divides by. The world keeps pointers to the dispatcher, broadphase, solver and shapes, so they
// are declared where they outlive its use of them.
void BM_RawBulletStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    // Bullet takes half extents: this is a 40 × 1 × 40 slab, and its centre at y = -0.5 puts the
    // top face at y = 0.
    btBoxShape groundShape({20, 0.5f, 20});
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
    world.addCollisionObject(&ground);
    btSphereShape sphere(0.25f);
    btBoxShape box({0.25f, 0.25f, 0.25f});
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        btCollisionShape* shape = isSphere(i) ? static_cast<btCollisionShape*>(&sphere) : &box;
        btVector3 inertia;
        shape->calculateLocalInertia(1.f, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.f, nullptr, shape, inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), startOf(i)));
        body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    int steps = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        // The increment comes first, so the first reset falls before step 250, after 249 steps,
        // and then one comes every 250.
        if (++steps % kResetEvery == 0) {
            state.PauseTiming();
            clock.pause();
            for (int i = 0; i < n; ++i) {
                auto& b = *bodies[i];
                b.setWorldTransform(btTransform(btQuaternion::getIdentity(), startOf(i)));
                // Bullet keeps a separate transform for interpolation; it is moved too so that it
                // doesn't hold the pose from before the reset.
                b.setInterpolationWorldTransform(b.getWorldTransform());
                b.setLinearVelocity({0, 0, 0});
                b.setAngularVelocity({0, 0, 0});
                // A body that fell asleep in the pile would otherwise stay inactive and hang at
                // its start position.
                b.activate(true);
            }
            clock.resume();
            state.ResumeTiming();
        }
        // With zero substeps allowed, Bullet advances by exactly the time passed in, so each
        // iteration is one step of kDt.
        world.stepSimulation(kDt, 0, kDt);
    }
    bench::recordFloor(state, "raw Bullet step", clock.seconds());
    // The vector is destroyed before the world, so the bodies leave the world first; otherwise it
    // would still point at freed ones.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
    state.counters["bodies"] = n;
}

// Counts the call-backs its ball hears, so delivering them is part of the measure.
struct ContactCounter : engine::Component {
    long heard = 0;
    void onCollisionEnter(const engine::Collision&) override { ++heard; }
    // A stay adds its number of contacts, while an enter or exit adds one: a box resting on four
    // points adds 4 a step.
    void onCollisionStay(const engine::Collision& c) override { heard += static_cast<long>(c.contacts.size()); }
    void onCollisionExit(const engine::Collision&) override { ++heard; }
};

// Builds the same bodies as scene objects with colliders, then times the engine's fixed step with
// the same reset rhythm.
void BM_EngineStep(benchmark::State& state) {
    using namespace engine;
    const int n = static_cast<int>(state.range(0));
    Runtime rt{RuntimeConfig{}};
    Scene& scene = rt.scene();
    auto& ground = scene.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    // Sizes here are full edge lengths, so this matches the raw benchmark's half extents of 20,
    // 0.5 and 20.
    ground.addComponent<BoxCollider>().size = {40, 1, 40};
    std::vector<SceneObject*> balls;
    std::vector<ContactCounter*> counters;
    for (int i = 0; i < n; ++i) {
        auto& o = scene.createObject(isSphere(i) ? "Ball" : "Crate");
        const btVector3 p = startOf(i);
        o.transform().setPosition({p.x(), p.y(), p.z()});
        if (isSphere(i)) o.addComponent<SphereCollider>().radius = 0.25f;
        else o.addComponent<BoxCollider>().size = Vec3(0.5f);
        o.addComponent<Rigidbody>();
        counters.push_back(&o.addComponent<ContactCounter>());
        balls.push_back(&o);
    }
    int steps = 0;
    bench::LoopClock clock;
    for (auto _ : state) {
        if (++steps % kResetEvery == 0) {
            state.PauseTiming();
            clock.pause();
            for (int i = 0; i < n; ++i) {
                const btVector3 p = startOf(i);
                balls[i]->transform().setPositionAndRotation({p.x(), p.y(), p.z()}, Quat(1, 0, 0, 0));
                auto* rb = balls[i]->getComponent<Rigidbody>();
                rb->setVelocity(Vec3(0.f));
                rb->setAngularVelocity(Vec3(0.f));
                rb->wakeUp();
            }
            clock.resume();
            state.ResumeTiming();
        }
        scene.runFixedStep();  // fixedUpdate on all, the physics step, contact call-backs
    }
    bench::reportAgainstFloor(state, "raw Bullet step", clock.seconds(), "x_raw_bullet");
    long heard = 0;
    for (auto* c : counters) heard += c->heard;
    state.counters["bodies"] = n;
    // The count is taken over all steps, and steps grows once per iteration, so this is an average
    // per timed step.
    state.counters["callbacks_per_step"] = static_cast<double>(heard) / steps;
}

}  // namespace

// Benchmarks run in the order they are registered, so the floor has to stay first; if it is
// filtered out, x_raw_bullet is not reported.
BENCHMARK(BM_RawBulletStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
