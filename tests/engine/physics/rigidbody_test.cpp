// Bodies under gravity, forces and joints, and the world's determinism.
#include <functional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

struct BounceCase {
    float bounciness;
};

struct BounceTest : PhysicsTest, ::testing::WithParamInterface<BounceCase> {};

// Sits on the same object as the joint and keeps the number of breaks and the last reported force,
// so a test can tell one break from repeated ones.
struct BreakRecorder : Component, JointBreakListener {
    int breaks = 0;
    float force = 0;
    void onJointBreak(Joint&, float f) override {
        ++breaks;
        force = f;
    }
};

}  // namespace

// The ball's centre falls 3 - 0.25 = 2.75 m, so it lands at about sqrt(2 * 9.81 * 2.75) = 7.3 m/s.
// Ground and ball get the same bounciness, so the expected ratio of speeds is e however the two
// materials are combined by averaging or by taking the larger or smaller.
TEST_P(BounceTest, DroppedBallReboundsByItsBouncinessAndComesToRest) {
    const float e = GetParam().bounciness;
    ground(0.f, e);
    auto& b = ball("Ball", {0, 3, 0}, 0.25f, e);
    auto* rb = b.getComponent<Rigidbody>();
    float before = 0, after = 0;
    for (int i = 0; i < 200 && after == 0; ++i) {
        const float vy = rb->velocity().y;
        step();
        // The impact is the step that begins with a clear fall and ends with the fall stopped. The
        // limit of -0.5 rather than 0 lets a ball with no bounce, which may keep a trace of
        // downward speed, count as landed.
        if (vy < -1.f && rb->velocity().y > -0.5f) {
            before = vy;
            // The loop runs while after is 0, so a dead stop is stored as a tiny positive speed to
            // end it. Otherwise the case with bounciness 0 would go on looking for an impact.
            after = std::max(rb->velocity().y, 1e-6f);
        }
    }
    // This also catches a run in which no impact was seen, since before would still be 0, and it
    // guards the division below.
    ASSERT_LT(before, -6.f) << "the ball should hit the ground at about 7 m/s";
    EXPECT_NEAR(after / -before, e, 0.08f);
    step(750);  // 15 s
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b.transform().position().x, 0.f, 1e-3f);
    EXPECT_TRUE(rb->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(Bounciness, BounceTest, ::testing::Values(BounceCase{0.f}, BounceCase{0.4f}, BounceCase{0.8f}));

// The push is 8 * (1 - distance / 4): 6 at 1 m, 4 at 2 m and none at 5 m. Gravity is off so that
// the velocities come from the explosion alone, and they are read before another step runs.
TEST_F(PhysicsTest, ExplosionPushesBodiesAwayWithLinearFalloff) {
    world().setGravity({0, 0, 0});
    auto& near = ball("Near", {1, 0, 0});
    auto& mid = ball("Mid", {0, 0, -2});
    auto& far = ball("Far", {0, 5, 0});
    step();
    for (auto* o : {&near, &mid, &far})
        o->getComponent<Rigidbody>()->addExplosionForce(8.f, {0, 0, 0}, 4.f, 0.f, ForceMode::Impulse);
    const Vec3 vNear = near.getComponent<Rigidbody>()->velocity();
    const Vec3 vMid = mid.getComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(vNear.x, 8.f * (1 - 1 / 4.f), 1e-4f);  // mass 1: impulse = velocity change
    EXPECT_NEAR(vMid.z, -8.f * (1 - 2 / 4.f), 1e-4f);
    EXPECT_EQ(far.getComponent<Rigidbody>()->velocity(), Vec3(0.f));  // outside the radius
    // Ten steps are 0.2 s, in which 6 m/s carries the near ball about 1.2 m and 4 m/s the middle
    // one about 0.8 m. The position limits leave room for some damping.
    step(10);
    EXPECT_GT(near.transform().position().x, 1.5f);
    EXPECT_LT(mid.transform().position().z, -2.3f);
    EXPECT_EQ(far.transform().position(), Vec3(0, 5, 0));
}

// Force and Acceleration act over the 0.02 s step, while Impulse and VelocityChange apply at full
// size. Force and Impulse are divided by the mass of 2. The argument 4 therefore gives 0.04, 0.08,
// 2 and 4 m/s. The balls stand 3 m apart, so they cannot touch during the test.
TEST_F(PhysicsTest, ForceModesScaleByMassAndTime) {
    world().setGravity({0, 0, 0});
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, argument 4 along x
    } cases[] = {{ForceMode::Force, 4.f / 2 * 0.02f}, {ForceMode::Acceleration, 4.f * 0.02f},
                 {ForceMode::Impulse, 4.f / 2}, {ForceMode::VelocityChange, 4.f}};
    std::vector<Rigidbody*> bodies;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* rb = ball("B" + std::to_string(i), {float(i) * 3, 0, 0}).getComponent<Rigidbody>();
        rb->setMass(2.f);
        bodies.push_back(rb);
    }
    step();
    for (std::size_t i = 0; i < std::size(cases); ++i) bodies[i]->addForce({4, 0, 0}, cases[i].mode);
    step();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expectedSpeed, 1e-4f) << "mode " << i;
}

// Covers both ways of moving a kinematic body, by writing its transform and by movePosition. In
// each case the body must be exactly at the target after the next step, with no fall added.
TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresGravity) {
    auto& k = ball("Mover", {0, 2, 0});
    auto* rb = k.getComponent<Rigidbody>();
    rb->setKinematic(true);
    step();
    k.transform().setPosition({1, 2, 0});
    step();
    EXPECT_EQ(k.transform().position(), Vec3(1, 2, 0));
    EXPECT_NEAR(rb->velocity().x, 50.f, 1e-2f);  // 1 m in one 0.02 s step
    rb->movePosition({1, 3, 0});
    step();
    EXPECT_EQ(k.transform().position(), Vec3(1, 3, 0));
    // Made dynamic again with a velocity, it flies from where it is.
    rb->setKinematic(false);
    // One step at 5 m/s, less 0.2 m/s for gravity, lifts the ball by about 0.096 m from y = 3, so
    // the check at 3.05 fails if the velocity is lost or the body starts from an old pose.
    rb->setVelocity({0, 5, 0});
    step();
    EXPECT_GT(k.transform().position().y, 3.05f);
}

TEST_F(PhysicsTest, FixedJointHoldsUntilItsBreakForceIsPassed) {
    auto& held = ball("Held", {0, 5, 0});
    auto& joint = held.addComponent<FixedJoint>();
    auto& rec = held.addComponent<BreakRecorder>();
    // In these 50 steps, one second, a free ball would drop about 5 m, so staying within 0.01 m
    // shows that the joint carries the weight.
    step(50);
    EXPECT_NEAR(held.transform().position().y, 5.f, 0.01f);
    EXPECT_EQ(rec.breaks, 0);
    joint.breakForce = 1.f;  // weight is 9.81 N: a new joint with this limit gives way at once
    // Switching the joint off and on puts the changed limit into force before the next steps.
    joint.setEnabled(false);
    joint.setEnabled(true);
    step(2);
    EXPECT_EQ(rec.breaks, 1);
    // The reported force is the limit that was passed, 1 N, and not the 9.81 N load.
    EXPECT_FLOAT_EQ(rec.force, 1.f);
    EXPECT_EQ(held.getComponent<FixedJoint>(), nullptr);  // a broken joint is removed
    // Half a second of free fall is over 1.2 m, enough to take the ball from 5 to below 4. The
    // break count must stay at 1 after the joint has gone.
    step(25);
    EXPECT_LT(held.transform().position().y, 4.f);
    EXPECT_EQ(rec.breaks, 1);
}

// The anchor is in the door's own space: the centre at x = 0.5 plus the anchor at -0.5 puts the
// pivot at the origin. The door's centre must therefore stay on a circle of radius 0.5 in the xy
// plane while gravity swings it.
TEST_F(PhysicsTest, HingeSwingsAboutItsAxisOnly) {
    auto& door = box("Door", {0.5f, 0, 0}, {1, 2, 0.1f});
    door.addComponent<Rigidbody>();
    auto& hinge = door.addComponent<HingeJoint>();
    hinge.anchor = {-0.5f, 0, 0};
    hinge.axis = {0, 0, 1};
    // It swings down about z through the pivot at the origin: the pivot stays, z stays.
    float lowest = 1.f, widest = 0.f;
    for (int i = 0; i < 60; ++i) {
        step();
        const Vec3 p = door.transform().position();
        EXPECT_NEAR(glm::length(Vec3(p.x, p.y, 0)), 0.5f, 0.02f);
        EXPECT_NEAR(p.z, 0.f, 1e-3f);
        lowest = std::min(lowest, p.y);
        widest = std::max(widest, std::abs(hinge.angle()));
    }
    // The bottom of the swing is y = -0.5, and -0.47 is passed at about 70 degrees below level.
    // The limits on height and angle thus check the same swing from the pose and from the joint.
    EXPECT_LT(lowest, -0.47f);
    EXPECT_GT(widest, 60.f);
}

// Each call of run builds its own runtime, so nothing carries over between the two. The balls are
// 0.4 wide but their columns are 0.3 and 0.27 apart, so they knock into each other as they land
// and a small difference would grow. The positions are compared exactly, with no tolerance.
TEST(PhysicsDeterminism, SameSetUpGivesBitIdenticalPoses) {
    auto run = [] {
        Runtime rt{RuntimeConfig{}};
        auto& g = rt.scene().createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().size = {20, 1, 20};
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 30; ++i) {
            auto& o = rt.scene().createObject("B");
            o.transform().setPosition({(i % 5) * 0.3f, 1.f + i * 0.4f, (i / 5) * 0.27f});
            o.addComponent<SphereCollider>().radius = 0.2f;
            o.addComponent<Rigidbody>();
            balls.push_back(&o);
        }
        // A 1/60 s frame is shorter than the 0.02 s fixed step, so the way leftover time is
        // carried between frames is part of what must repeat.
        for (int f = 0; f < 240; ++f) rt.frame(1.0 / 60);
        std::vector<Vec3> out;
        for (auto* b : balls) out.push_back(b->transform().position());
        return out;
    };
    EXPECT_EQ(run(), run());
}

// Each expected height is the distance from the object's origin down to the collider's lowest
// point after scaling. The scaled box gives 0.5 * 3 / 2 = 0.75, the scaled sphere 0.3 * 2 = 0.6,
// and the offset sphere 0.5 + 0.25 = 0.75.
TEST_F(PhysicsTest, CollidersRestAtTheirScaledSizes) {
    ground();
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        Vec3 scale;
        float restY;
    };
    const Case cases[] = {
        {"box", [](SceneObject& o) { o.addComponent<BoxCollider>().size = {1, 0.5f, 1}; }, {1, 1, 1}, 0.25f},
        {"scaled box", [](SceneObject& o) { o.addComponent<BoxCollider>().size = {1, 0.5f, 1}; }, {1, 3, 1}, 0.75f},
        {"scaled sphere", [](SceneObject& o) { o.addComponent<SphereCollider>().radius = 0.3f; }, {2, 2, 2}, 0.6f},
        {"offset sphere",
         [](SceneObject& o) {
             auto& s = o.addComponent<SphereCollider>();
             s.radius = 0.25f;
             s.center = {0, -0.5f, 0};  // the object's origin floats half a metre above the ball
         },
         {1, 1, 1}, 0.75f},
        {"capsule on its side",
         [](SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.radius = 0.2f;
             c.height = 1.5f;
             c.direction = CapsuleDirection::X;
         },
         {1, 1, 1}, 0.2f},
    };
    std::vector<SceneObject*> objs;
    float x = -8;
    for (auto& c : cases) {
        auto& o = scene().createObject(c.name);
        // x grows before use, so the objects stand at -5, -2, 1, 4 and 7, clear of each other and
        // well inside the 40 m ground.
        o.transform().setPosition({x += 3, 1.5f, 0});
        o.transform().setLocalScale(c.scale);
        c.add(o);
        // With rotation frozen the offset sphere cannot roll over and the capsule cannot turn, so
        // the resting height depends on the shape alone.
        o.addComponent<Rigidbody>().setFreezeRotation(true, true, true);
        objs.push_back(&o);
    }
    step(150);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(objs[i]->transform().position().y, cases[i].restY, 0.02f) << cases[i].name;
}
