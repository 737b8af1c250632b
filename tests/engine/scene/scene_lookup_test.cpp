// Finding things without walking the tree: components listed by kind, and the order of a depth-first walk.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/runtime.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Other : Component {};

struct SceneLookupTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    Scene& scene() { return rt.scene(); }
    bool listed(Component& c) {
        const auto& v = scene().componentsOfKind<Shape>();
        return std::find(v.begin(), v.end(), &c) != v.end();
    }
};

}  // namespace

TEST_F(SceneLookupTest, ComponentsOfKindFollowTheSceneAsItChanges) {
    SceneObject& a = scene().createObject("A");
    Shape& early = a.addComponent<Shape>();
    Other& other = a.addComponent<Other>();
    SceneObject& hidden = scene().createObject("Hidden", &a);
    hidden.setActive(false);
    Round& inactive = hidden.addComponent<Round>();
    // The list is made on first use from what exists, then kept up as components come and go.
    EXPECT_EQ(scene().componentsOfKind<Shape>().size(), 2u);
    EXPECT_TRUE(listed(early));
    EXPECT_TRUE(listed(inactive));
    EXPECT_FALSE(listed(other));
    Round& late = scene().createObject("B").addComponent<Round>();
    EXPECT_TRUE(listed(late));
    EXPECT_EQ(scene().componentsOfKind<Round>().size(), 2u);

    // Destroyed ones show as destroyed until the frame ends, then leave the list.
    scene().destroy(a);
    rt.frame(1.0 / 60);
    EXPECT_EQ(scene().componentsOfKind<Shape>().size(), 1u);
    EXPECT_TRUE(listed(late));
    scene().destroy(late);
    rt.frame(1.0 / 60);
    EXPECT_TRUE(scene().componentsOfKind<Shape>().empty());
    EXPECT_TRUE(scene().componentsOfKind<Round>().empty());
}

TEST_F(SceneLookupTest, WalksBeforeIsTheOrderOfADepthFirstWalk) {
    SceneObject& r1 = scene().createObject("R1");
    SceneObject& a = scene().createObject("A", &r1);
    SceneObject& a1 = scene().createObject("A1", &a);
    SceneObject& b = scene().createObject("B", &r1);
    SceneObject& r2 = scene().createObject("R2");
    SceneObject& c = scene().createObject("C", &r2);
    // Each object, in the order a walk meets them.
    const std::vector<SceneObject*> walk{&r1, &a, &a1, &b, &r2, &c};
    for (std::size_t i = 0; i < walk.size(); ++i)
        for (std::size_t j = 0; j < walk.size(); ++j)
            EXPECT_EQ(scene().walksBefore(*walk[i], *walk[j]), i < j) << walk[i]->name() << " / " << walk[j]->name();
    // Moving an object moves it in the walk: last under its new parent.
    a.setParent(&r2);
    EXPECT_TRUE(scene().walksBefore(b, a1));
    EXPECT_TRUE(scene().walksBefore(c, a));
}
