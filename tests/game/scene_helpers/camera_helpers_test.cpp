// The camera and diagnostics helpers: the frame-rate policy, following within limits (plain and smoothed),
// the scrolling background in both modes, the frame-rate meter and the effect spawner's keys.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/effects/explosion.h"
#include "game/scene_helpers/common_cam_scr.h"
#include "game/scene_helpers/controller.h"
#include "game/scene_helpers/diagnostics_placeholders.h"
#include "game/scene_helpers/fps.h"
#include "game/scene_helpers/parallax_bg_scr.h"

using namespace game;

namespace {

// Gives each test its own runtime and steps it in fixed frames of 1/60 s, so motion and timing
// come out the same on every run. The tests add a helper component to a scene object, set its
// public fields, run frames, and read the result from the transform, the material or the shared
// screen settings. Fields are set between adding the component and running the next frame, so that
// frame already works with them.
struct CameraHelpersTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    engine::Scene& scene() { return rt.scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
};

TEST_F(CameraHelpersTest, FrameRatePolicyVsyncAndMeters) {
    engine::SceneObject& cam = scene().createObject("Camera");
    auto& c = cam.addComponent<CommonCamScr>();
    c._fpsEnabled = true;
    frames(1);
    EXPECT_EQ(rt.context().screen.targetFrameRate, -1) << "as fast as the platform allows";
    EXPECT_EQ(c._defaultFrameRate, -1);
    EXPECT_FALSE(rt.context().screen.vsync);
    // Only the frame-rate meter was switched on above, so the leak detector must not be attached
    // along with it.
    EXPECT_NE(cam.getComponent<FpsScr>(), nullptr);
    EXPECT_EQ(cam.getComponent<DetectLeaks>(), nullptr);
    c._defaultFrameRate = 30;
    frames(1);
    EXPECT_EQ(rt.context().screen.targetFrameRate, 30) << "a later change applies the next frame";
    EXPECT_EQ(c._curFrameRate, 30);

    auto& fixed = scene().createObject("Fixed").addComponent<CommonCamScr>();
    fixed._fastestFrameRate = false;
    fixed._removeVsync = false;
    // The first camera turned vsync off, so it is switched on again here. That it stays on shows
    // that the new camera leaves it alone and that the first one does not clear it again.
    rt.context().screen.vsync = true;
    frames(1);
    // The first camera is still in the scene with its rate of 30, so this also checks that the
    // newcomer's 50 is the value left after the frame.
    EXPECT_EQ(rt.context().screen.targetFrameRate, 50);
    EXPECT_TRUE(rt.context().screen.vsync);
}

TEST_F(CameraHelpersTest, FollowingStaysInsideTheLimits) {
    engine::SceneObject& client = scene().createObject("Client");
    client.transform().setPosition({5, -7, 0});
    struct Case {
        bool limitX, limitY, smooth;
        engine::Vec3 expected;
    };
    // Without limits the camera would stand at client plus offset, (5, -6, -10). The x limit pulls
    // 5 back to 2 and the y limit lifts -6 to -1. The limit applies after the offset: clamping the
    // client's -7 first and then adding 1 would give 0.
    const Case cases[] = {
        {true, false, false, {2, -6, -10}},
        {false, true, false, {5, -1, -10}},
        {true, true, true, {2, -1, -10}},
    };
    for (const Case& k : cases) {
        engine::SceneObject& cam = scene().createObject("Camera");
        auto& c = cam.addComponent<CommonCamScr>();
        c._clientTransform = &client;
        c._camOffset = {0, 1, -10};
        c._limitX = k.limitX;
        c._limitY = k.limitY;
        c._camLimitX = {-2, 2};
        c._camLimitY = {-1, 3};
        c._smoothFollow = k.smooth;
        // A plain follow arrives in one frame; the smoothed one gets 3 s to come within the 0.001
        // tolerance.
        frames(k.smooth ? 180 : 1);
        const engine::Vec3 p = cam.transform().position();
        EXPECT_NEAR(p.x, k.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, k.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, k.expected.z, 1e-3f);
        // Each case starts with a new camera, so no position or speed carries over from the case
        // before.
        scene().destroy(cam);
    }
}

TEST_F(CameraHelpersTest, SmoothFollowIsCriticallyDamped) {
    engine::SceneObject& client = scene().createObject("Client");
    client.transform().setPosition({10, 0, 0});
    engine::SceneObject& cam = scene().createObject("Camera");
    auto& c = cam.addComponent<CommonCamScr>();
    c._clientTransform = &client;
    c._smoothFollow = true;
    // Starting from rest makes the run depend only on the distance and the smoothing time.
    c.speedVec = {0, 0, 0};
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float x = cam.transform().position().x;
        ASSERT_GE(x, last) << "never turns back";
        ASSERT_LE(x, 10.f) << "never overshoots";
        last = x;
    }
    EXPECT_GT(last, 9.f) << "most of the way in 1 s with a 0.2 s smoothing time";
}

TEST_F(CameraHelpersTest, TheBackgroundScrollsAndWrapsOrFollows) {
    engine::SceneObject& bg = scene().createObject("Background");
    auto& r = bg.addComponent<engine::MeshRenderer>();
    r.material().textureOffset = {0.3f, 0.4f};
    auto& p = bg.addComponent<ParallaxBgScr>();
    p._fspeedFactor = 2;
    frames(1);
    // The starting offset (0.3, 0.4) is dropped: scrolling begins at zero, and a factor of 2 adds
    // 0.001 a frame.
    EXPECT_NEAR(r.material().textureOffset.x, 0.001f, 1e-6f);
    EXPECT_EQ(r.material().textureOffset.y, 0.f);
    frames(499);
    EXPECT_NEAR(r.material().textureOffset.x, 0.5f, 1e-4f);
    // 1100 frames in all make 1.1, which wraps to 0.1.
    frames(600);
    EXPECT_NEAR(r.material().textureOffset.x, 0.1f, 1e-4f) << "wraps at 1";

    engine::SceneObject& follower = scene().createObject("Follower");
    auto& r2 = follower.addComponent<engine::MeshRenderer>();
    auto& f = follower.addComponent<ParallaxBgScr>();
    f._bContiniousScroll = false;
    f._fspeedFactor = 1000;  // 0.5 texture widths a unit
    // At 0.5 widths a unit, x = 0.5 asks for an offset of 0.25; halfway there from 0 is 0.125.
    follower.transform().setPosition({0.5f, 0, 0});
    frames(1);
    EXPECT_NEAR(r2.material().textureOffset.x, 0.125f, 1e-5f) << "halfway from the last offset to the new one";
    // x = 0.1 asks for 0.05, which is less than before. Backward movement is not blended, which
    // would give about 0.09, but jumps to 1.
    follower.transform().setPosition({0.1f, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(r2.material().textureOffset.x, 1.f) << "a step back shows the edge";
}

TEST_F(CameraHelpersTest, TheMeterCountsFramesAndTheSpawnerMakesEffects) {
    auto& meter = scene().createObject("Meter").addComponent<FPS>();
    frames(1);
    EXPECT_EQ(rt.context().screen.targetFrameRate, 50);
    frames(40);
    // The meter measures the frames as they are stepped, 60 a second, and not the target of 50 it
    // has set.
    EXPECT_NEAR(meter.fps, 60.f, 3.f);

    engine::SceneObject& spawner = scene().createObject("Spawner");
    spawner.transform().setPosition({1, 2, 3});
    auto& c = spawner.addComponent<Controller>();
    // Only the second button gets a template, so key 1 has nothing to create.
    c.Effekt2 = {"BombExplosion"};
    frames(1);
    rt.input().pressKey("1");
    frames(1);
    EXPECT_EQ(scene().findComponent<Explosion2>(), nullptr) << "no template for the first button";
    rt.input().pressKey("2");
    frames(1);
    Explosion2* made = scene().findComponent<Explosion2>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().position(), (engine::Vec3{1, 2, 3}));
    frames(1);
    // Key 2 has not been released, so a second copy here would mean that holding the key counts as
    // pressing it again.
    EXPECT_EQ(scene().findComponents<Explosion2>().size(), 1u) << "one copy a press";
}

}  // namespace
