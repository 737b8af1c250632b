// Shadow casters told still or moving by their pose in the simulation: one that moves counts as moving until
// it has stood still for a while; a new one starts out still.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shadow_casters.h"

using namespace engine;

TEST(ShadowCasters, StillWhileItsSimulationPoseStandsMovingForAWhileAfterItChanges) {
    Runtime rt{RuntimeConfig{}};
    auto& object = rt.scene().createObject("Sail");
    object.transform().setPosition({1, 2, 3});
    object.transform().setEulerAngles({10, 37, 5});
    auto& caster = object.addComponent<MeshRenderer>();
    ShadowCasters casters;
    long frame = 1;
    EXPECT_FALSE(casters.moving(caster, frame++)) << "a caster seen for the first time starts out still";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(casters.moving(caster, frame++)) << "standing";
    object.transform().setPosition({1.5f, 2, 3});
    EXPECT_TRUE(casters.moving(caster, frame));
    const long movedAt = frame;
    while (frame < movedAt + ShadowCasters::kStillAfter - 1) EXPECT_TRUE(casters.moving(caster, ++frame));
    EXPECT_FALSE(casters.moving(caster, ++frame)) << "still again once it has stood for a while";
}

TEST(ShadowCasters, ACasterForgottenAndSeenAgainStartsStill) {
    Runtime rt{RuntimeConfig{}};
    auto& object = rt.scene().createObject("Crate");
    auto& caster = object.addComponent<MeshRenderer>();
    ShadowCasters casters;
    EXPECT_FALSE(casters.moving(caster, 1));
    object.transform().setPosition({0, 1, 0});
    EXPECT_TRUE(casters.moving(caster, 2));
    casters.forgetUnseen(100);
    object.transform().setPosition({0, 2, 0});
    EXPECT_FALSE(casters.moving(caster, 101)) << "gone for a while: its address may be a new caster's";
}
