// Ray casts, sphere casts and overlap tests.
#include "engine/physics/collider.h"
#include "physics_fixture.h"

using namespace engine;
using physics_test::PhysicsTest;

TEST_F(PhysicsTest, SphereCastFindsTheNearerOfTwoBodies) {
    // The nearer box sits off the axis, so a thin ray misses it and only a fat sphere touches it.
    auto& nearBox = box("Near", {0.9f, 0, 5});
    auto& farBox = box("Far", {0, 0, 10});
    nearBox.addComponent<Rigidbody>().setKinematic(true);
    farBox.addComponent<Rigidbody>().setKinematic(true);
    // The sphere reaches x = 0.5 and the near box begins at x = 0.4, so they overlap sideways by
    // 0.1. They first touch on the box's edge at z = 4.5, when the centre has travelled 4.5 -
    // sqrt(0.25 - 0.16) = 4.2, which is why the 3 m cast at the end must miss.
    auto hit = world().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &nearBox);
    EXPECT_EQ(hit->rigidbody, nearBox.getComponent<Rigidbody>());
    EXPECT_NEAR(hit->point.z, 4.5f, 0.05f);  // on the near box's front face
    auto ray = world().raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object, &farBox);
    EXPECT_NEAR(ray->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(ray->point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(ray->normal.z, -1.f, 1e-4f);
    EXPECT_FALSE(world().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 3.f));  // too short
}

// The wall is created before the nearer zone, so creation order cannot pass for nearest first. The
// ray meets front faces at z = 0.5, 2.5 and 5.5, and raycast must agree with the head of
// raycastAll under the same filters.
TEST_F(PhysicsTest, QueriesHonourLayerMasksAndTriggers) {
    auto& wall = box("Wall", {0, 0, 3});
    wall.setLayer(2);
    auto& zone = box("Zone", {0, 0, 1}, {1, 1, 1}, true);
    auto& back = box("Back", {0, 0, 6});
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        std::vector<SceneObject*> hits;  // nearest first
    } cases[] = {
        {kAllLayers, QueryTriggers::Collide, {&zone, &wall, &back}},
        {kAllLayers, QueryTriggers::Ignore, {&wall, &back}},
        {~(1u << 2), QueryTriggers::Ignore, {&back}},
    };
    for (auto& c : cases) {
        std::vector<SceneObject*> got;
        for (auto& h : world().raycastAll({0, 0, -5}, {0, 0, 1}, 100.f, c.mask, c.triggers)) got.push_back(h.object);
        EXPECT_EQ(got, c.hits);
        auto first = world().raycast({0, 0, -5}, {0, 0, 1}, 100.f, c.mask, c.triggers);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->object, c.hits.front());
    }
}

TEST_F(PhysicsTest, OverlapSphereFindsCollidersInReachInIdOrder) {
    auto& a = box("A", {1, 0, 0});
    auto& b = ball("B", {0, 0, -1.2f});
    auto& farAway = box("Far", {5, 0, 0});
    auto& t = box("T", {0, 1, 0}, {1, 1, 1}, true);
    step();
    auto found = world().overlapSphere({0, 0, 0}, 1.f);
    std::vector<SceneObject*> objs;
    for (auto* c : found) objs.push_back(&c->object());
    // B is 1.2 - 0.25 = 0.95 away while T's near face is at 0.5, so sorting by distance would put
    // T ahead of B and fail here.
    EXPECT_EQ(objs, (std::vector<SceneObject*>{&a, &b, &t}));
    EXPECT_EQ(world().overlapSphere({0, 0, 0}, 1.f, kAllLayers, QueryTriggers::Ignore).size(), 2u);
    // Queries see objects moved since the last step.
    farAway.transform().setPosition({0, 0, 0});
    // The other colliders start 0.5 or more from the origin, so a 0.1 sphere can reach just the
    // moved box.
    EXPECT_EQ(world().overlapSphere({0, 0, 0}, 0.1f).size(), 1u);
}
