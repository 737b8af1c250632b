// Contact and trigger call-backs: who hears what, when, and with which points.
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

namespace {

// Keeps the first contact it hears.
struct FirstContact : Component {
    bool heard = false;
    Collision first;
    Vec3 selfPos{0.f};
    void onCollisionEnter(const Collision& c) override {
        if (heard) return;
        heard = true;
        first = c;
        selfPos = transform().position();
    }
};

// Counts every call-back into a counter that outlives the object.
struct Hearing : Component {
    int* heard = nullptr;
    void onCollisionEnter(const Collision&) override { ++*heard; }
    void onCollisionStay(const Collision&) override { ++*heard; }
    void onCollisionExit(const Collision&) override { ++*heard; }
    void onTriggerEnter(Collider&) override { ++*heard; }
    void onTriggerStay(Collider&) override { ++*heard; }
    void onTriggerExit(Collider&) override { ++*heard; }
};

// Ends its own object inside its first contact or trigger call-back.
struct SelfEnder : Component {
    bool deactivate = false;
    int* calls = nullptr;
    void end() {
        ++*calls;
        if (deactivate) object().setActive(false);
        else scene().destroy(object());
    }
    void onCollisionEnter(const Collision&) override { end(); }
    void onCollisionStay(const Collision&) override { end(); }
    void onTriggerEnter(Collider&) override { end(); }
};

// Moves its kinematic body along x at a fixed speed.
struct Mover : Component {
    float speed = 3.f;
    void fixedUpdate() override {
        auto* rb = getComponent<Rigidbody>();
        rb->movePosition(transform().position() + Vec3(speed * float(time().delta()), 0, 0));
    }
};

}  // namespace

TEST_F(PhysicsTest, TriggerReportsEnterOnceAndExitOnceToBothSides) {
    auto& gate = box("Gate", {0, 0, 0}, {1, 1, 1}, true);
    auto& gateLog = gate.addComponent<ContactLogger>();
    auto& b = ball("Ball", {-3, 0, 0});
    auto* rb = b.getComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({5, 0, 0});
    auto& ballLog = b.addComponent<ContactLogger>();
    step(60);  // 1.2 s: through the gate and 2.5 m beyond
    for (auto* log : {&gateLog, &ballLog}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
        EXPECT_GT(log->stays, 5);
    }
    EXPECT_NEAR(rb->velocity().x, 5.f, 1e-4f);  // a trigger does not push
    EXPECT_GT(b.transform().position().x, 2.5f);
}

TEST_F(PhysicsTest, ContactPointsLieOnTheTouchedSurface) {
    // A board tilted 20 degrees about z, and a ball dropped onto it.
    auto& board = box("Board", {0, 0, 0}, {6, 0.2f, 6});
    board.transform().setEulerAngles({0, 0, 20});
    auto& boardSeen = board.addComponent<FirstContact>();
    auto& b = ball("Ball", {0, 2, 0}, 0.3f);
    auto& ballSeen = b.addComponent<FirstContact>();
    step(60);
    ASSERT_TRUE(ballSeen.heard);
    ASSERT_TRUE(boardSeen.heard);
    const Vec3 up = board.transform().up();
    // Seen by the ball: points on the board's top face, normal out of the board towards the ball.
    ASSERT_FALSE(ballSeen.first.contacts.empty());
    for (auto& p : ballSeen.first.contacts) {
        EXPECT_NEAR(glm::dot(p.point - board.transform().position(), up), 0.1f, 0.01f);
        EXPECT_GT(glm::dot(p.normal, up), 0.999f);
        EXPECT_LT(p.separation, 0.011f);
    }
    EXPECT_EQ(ballSeen.first.object, &board);
    EXPECT_EQ(ballSeen.first.rigidbody, nullptr);
    EXPECT_LT(ballSeen.first.relativeVelocity.y, -1.f);  // it was falling onto the board
    // Seen by the board: points on the ball's surface, normal towards the board.
    for (auto& p : boardSeen.first.contacts) {
        EXPECT_NEAR(glm::length(p.point - ballSeen.selfPos), 0.3f, 0.03f);
        EXPECT_LT(glm::dot(p.normal, up), -0.999f);
    }
    EXPECT_EQ(boardSeen.first.rigidbody, b.getComponent<Rigidbody>());
}

TEST_F(PhysicsTest, ChildCollidersFormOneBodyThatHearsTheirContacts) {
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
    auto& wheelLog = body.child(0)->addComponent<ContactLogger>();
    step(100);
    EXPECT_EQ(body.child(0)->getComponent<SphereCollider>()->attachedRigidbody(), &rb);
    EXPECT_EQ(bodyLog.enters, 4);  // one per wheel
    EXPECT_EQ(wheelLog.enters, 1);
    EXPECT_NEAR(body.transform().position().y, 0.75f, 0.03f);  // resting on both wheels, level
    EXPECT_NEAR(body.child(1)->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsTest, KinematicMotionCarriesATriggerThroughAStaticBody) {
    auto& wall = box("Wall", {0, 0, 0}, {0.5f, 3, 3});
    auto& wallLog = wall.addComponent<ContactLogger>();
    auto& probe = ball("Probe", {-2, 0, 0}, 0.25f, 0.f, true);
    probe.getComponent<Rigidbody>()->setKinematic(true);
    probe.addComponent<Mover>();
    auto& probeLog = probe.addComponent<ContactLogger>();
    step(50);  // 1 s at 3 m/s: from x = -2 to x = 1
    EXPECT_NEAR(probe.transform().position().x, 1.f, 1e-3f);
    for (auto* log : {&wallLog, &probeLog}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
    }
    EXPECT_EQ(wall.transform().position(), Vec3(0.f));
}

TEST_F(PhysicsTest, StaticAndKinematicSolidsDoNotCollide) {
    box("Wall", {0, 0, 0}, {0.5f, 3, 3});
    auto& k = ball("Kinematic", {-2, 0, 0});
    k.getComponent<Rigidbody>()->setKinematic(true);
    k.addComponent<Mover>();
    auto& log = k.addComponent<ContactLogger>();
    step(50);
    EXPECT_EQ(log.enters + log.stays + log.exits, 0);
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
    ground().setLayer(3);
    auto& b = ball("Ghost", {0, 1, 0});
    b.setLayer(5);
    world().setLayerCollision(3, 5, false);
    step(50);
    EXPECT_LT(b.transform().position().y, -1.f);  // fell through
    EXPECT_FALSE(world().layersCollide(5, 3));
}

struct EndInCallback : PhysicsTest, ::testing::WithParamInterface<bool> {};

TEST_P(EndInCallback, ObjectEndedInItsOwnContactCallBackHearsNothingMoreAndOthersHearExit) {
    const bool deactivate = GetParam();
    auto& g = ground();
    auto& groundLog = g.addComponent<ContactLogger>();
    auto& b = ball("Ball", {0, 1, 0});
    int enderCalls = 0, afterHeard = 0;
    auto& ender = b.addComponent<SelfEnder>();
    ender.deactivate = deactivate;
    ender.calls = &enderCalls;
    b.addComponent<Hearing>().heard = &afterHeard;  // after the ender on the same object
    auto& gate = box("Gate", {0, 1, 0}, {2, 2, 2}, true);  // the ball starts inside a trigger too
    auto& gateLog = gate.addComponent<ContactLogger>();
    Ref<SceneObject> ref(&b);
    step(60);
    EXPECT_EQ(enderCalls, 1);  // the first call-back, the trigger's, ends it
    EXPECT_EQ(afterHeard, 0);
    EXPECT_EQ(gateLog.enters, 1);  // the gate heard the ball arrive, then leave
    EXPECT_EQ(gateLog.exits, 1);
    EXPECT_EQ(groundLog.enters, 0);  // it never reached the ground
    EXPECT_EQ(static_cast<bool>(ref), deactivate);
    EXPECT_EQ(world().colliderCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(DestroyOrDeactivate, EndInCallback, ::testing::Values(false, true));

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideAContactCallBackIsSafe) {
    // The ground removes whatever lands on it, the way a scoring object removes the ball.
    struct Remover : Component {
        int seen = 0;
        void onCollisionEnter(const Collision& c) override {
            ++seen;
            scene().destroy(*c.object);
        }
    };
    auto& g = ground();
    auto& remover = g.addComponent<Remover>();
    // Each ball counts what it hears into `heard` (the balls themselves are gone by the end).
    int heard = 0;
    for (int i = 0; i < 3; ++i) ball("Ball" + std::to_string(i), {i * 0.6f, 0.5f, 0}).addComponent<Hearing>().heard = &heard;
    step(60);
    EXPECT_EQ(remover.seen, 3);
    // The ground comes first (lower id); a ball it removed hears nothing more.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(world().colliderCount(), 1u);
    EXPECT_EQ(world().contactPairCount(), 0u);
}
