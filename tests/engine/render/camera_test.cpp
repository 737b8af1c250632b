// Camera conversions headless: world, viewport and screen points round-trip for perspective and
// orthographic cameras over several viewport rectangles and screen aspects; rays pass through the point.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

struct CameraCase {
    int width, height;
    Rect rect;
    bool ortho;
    float fov;
};

// Gives each test a camera on a screen of the case's size. The position is off the origin and all
// three angles are non-zero, so a conversion that drops the translation or mixes up an axis cannot
// pass by luck. The field of view is set for orthographic cases too, where the size of 4 governs
// instead.
class CameraConversionTest : public ::testing::TestWithParam<CameraCase> {
protected:
    Runtime rt{RuntimeConfig{}};
    Camera* cam = nullptr;
    void SetUp() override {
        const CameraCase& c = GetParam();
        rt.context().screen.width = c.width;
        rt.context().screen.height = c.height;
        auto& o = rt.scene().createObject("Camera");
        o.transform().setPosition({1.f, 2.f, -6.f});
        o.transform().setEulerAngles({12.f, -20.f, 5.f});
        cam = &o.addComponent<Camera>();
        cam->setRect(c.rect);
        cam->setOrthographic(c.ortho);
        cam->setOrthographicSize(4.f);
        cam->setFieldOfView(c.fov);
    }
};

void expectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

// Points are chosen in the camera's own space and turned into world space by hand, so the expected
// depth is simply local.z. In the perspective cases the last point, 2.5 up at depth 0.9, lies
// outside the view, which shows that conversions must not clamp to the viewport.
TEST_P(CameraConversionTest, PointsRoundTrip) {
    const Transform& t = cam->transform();
    for (Vec3 local : {Vec3(0, 0, 5), Vec3(1.5f, -0.7f, 3), Vec3(-2, 1, 20), Vec3(0.3f, 2.5f, 0.9f)}) {
        const Vec3 world = t.position() + t.rotation() * local;
        const Vec3 vp = cam->worldToViewportPoint(world);
        EXPECT_NEAR(vp.z, local.z, 1e-4f) << "z is the distance along the camera's forward";
        expectNear(cam->viewportToWorldPoint(vp), world, 1e-3f);
        const Vec3 sp = cam->worldToScreenPoint(world);
        expectNear(cam->screenToWorldPoint(sp), world, 1e-3f);
        // This leg goes from screen to viewport without passing through world space, so it checks
        // the pixel rectangle's offset and scale by themselves.
        expectNear(cam->screenToViewportPoint(sp), vp, 1e-4f);
    }
}

// Viewport (0, 0) and (1, 1) must land on opposite corners of the camera's own rectangle, not of
// the screen. With a 1080 by 2340 screen and a rect 0.5 wide and 0.3 high, that rectangle is 540
// by 702 pixels.
TEST_P(CameraConversionTest, ViewportCornersMapToThePixelRectangle) {
    const Rect px = cam->pixelRect();
    const Vec3 bl = cam->viewportToScreenPoint({0, 0, 5}), tr = cam->viewportToScreenPoint({1, 1, 5});
    EXPECT_NEAR(bl.x, px.x, 1e-3f);
    EXPECT_NEAR(bl.y, px.y, 1e-3f);
    EXPECT_NEAR(tr.x, px.x + px.width, 1e-3f);
    EXPECT_NEAR(tr.y, px.y + px.height, 1e-3f);
    // The viewport's centre lies straight ahead of the camera.
    const Vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.f;
    const Vec3 c = cam->worldToViewportPoint(ahead);
    EXPECT_NEAR(c.x, 0.5f, 1e-4f);
    EXPECT_NEAR(c.y, 0.5f, 1e-4f);
}

// A ray is right if points along it all project back to the pixel it came from. Depths of 1, 10
// and 50 expose a slightly wrong direction, whose error grows with distance in an orthographic
// view and shows near the origin in a perspective one.
TEST_P(CameraConversionTest, RaysPassThroughTheScreenPoint) {
    const Rect px = cam->pixelRect();
    for (Vec2 s : {Vec2(px.x + px.width * 0.25f, px.y + px.height * 0.8f), px.center(), Vec2(px.x + 3, px.y + 2)}) {
        const Ray ray = cam->screenPointToRay(s);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        EXPECT_NEAR(cam->worldToScreenPoint(ray.origin).z, cam->nearClipPlane(), 1e-3f) << "starts on the near plane";
        for (float d : {1.f, 10.f, 50.f}) {
            const Vec3 p = cam->worldToScreenPoint(ray.getPoint(d));
            EXPECT_NEAR(p.x, s.x, 0.02f);
            EXPECT_NEAR(p.y, s.y, 0.02f);
        }
    }
}

// The cases mix wide and tall screens, full and partial rectangles, and both projections. Partial
// rectangles appear with each projection, since the aspect must come from the rectangle and not
// from the screen.
INSTANTIATE_TEST_SUITE_P(Viewports, CameraConversionTest,
                         ::testing::Values(CameraCase{1280, 720, {0, 0, 1, 1}, false, 60},
                                           CameraCase{735, 550, {0, 0, 1, 1}, false, 40},
                                           CameraCase{1080, 2340, {0.1f, 0.2f, 0.5f, 0.3f}, false, 75},
                                           CameraCase{1024, 768, {0.5f, 0.5f, 0.5f, 0.5f}, true, 60},
                                           CameraCase{1920, 1080, {0, 0, 1, 1}, true, 60}));

// The limits 640 and 360 are the middle of the default 1280 by 720 screen. Moving along one axis
// must leave the other screen coordinate at its middle value.
TEST(CameraTest, ScreenPointsFollowTheLeftHandedAxes) {
    Runtime rt{RuntimeConfig{}};
    auto& o = rt.scene().createObject("Camera");
    auto& cam = o.addComponent<Camera>();
    // A default camera at the origin looks along +Z; +X is right on screen and +Y is up.
    const Vec3 right = cam.worldToScreenPoint({1, 0, 10}), up = cam.worldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 640.f);
    EXPECT_NEAR(right.y, 360.f, 1e-3f);
    EXPECT_GT(up.y, 360.f);
    EXPECT_NEAR(up.x, 640.f, 1e-3f);
}

TEST(CameraTest, MainIsTheTaggedCameraElseTheLowestDepth) {
    Runtime rt{RuntimeConfig{}};
    EXPECT_EQ(Camera::main(rt.scene()), nullptr);
    auto& a = rt.scene().createObject("A").addComponent<Camera>();
    auto& b = rt.scene().createObject("B").addComponent<Camera>();
    a.setDepth(2);
    // B wins on depth first, so when A wins after being tagged, the tag must be the reason.
    // Disabling A then shows that a tagged camera counts only while enabled.
    b.setDepth(-1);
    EXPECT_EQ(Camera::main(rt.scene()), &b);
    a.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(rt.scene()), &a);
    a.setEnabled(false);
    EXPECT_EQ(Camera::main(rt.scene()), &b);
}
