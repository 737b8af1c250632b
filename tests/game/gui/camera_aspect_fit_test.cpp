// The game camera keeps the street's width on narrow screens: the vertical view opens so the horizontal one
// stays what it is on the screen the view was framed for, follows a resized window, and leaves wide screens be.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/gui/camera_aspect_fit.h"

using game::CameraAspectFit;

namespace {

float halfWidthAtUnitDistance(float fovDeg, float aspect) {
    return std::tan(fovDeg * 0.5f * 3.14159265f / 180.f) * aspect;
}

}  // namespace

TEST(CameraAspectFit, NarrowScreensKeepTheFramedWidthWideOnesTheFramedHeight) {
    const float framed = 52.f, framedAspect = 16.f / 9.f;
    const float want = halfWidthAtUnitDistance(framed, framedAspect);
    for (float aspect : {4.f / 3.f, 735.f / 550.f, 1.5f, 1.f}) {
        const float fov = CameraAspectFit::fieldOfViewFor(framed, framedAspect, aspect, 100.f);
        EXPECT_GT(fov, framed) << aspect;
        EXPECT_NEAR(halfWidthAtUnitDistance(fov, aspect), want, 1e-4f) << aspect;
    }
    EXPECT_NEAR(CameraAspectFit::fieldOfViewFor(framed, framedAspect, 4.f / 3.f, 100.f), 66.06f, 0.05f);
    for (float aspect : {16.f / 9.f, 2.f, 21.f / 9.f})
        EXPECT_FLOAT_EQ(CameraAspectFit::fieldOfViewFor(framed, framedAspect, aspect, 100.f), framed) << aspect;
    EXPECT_FLOAT_EQ(CameraAspectFit::fieldOfViewFor(framed, framedAspect, 0.3f, 80.f), 80.f) << "capped";
    EXPECT_FLOAT_EQ(CameraAspectFit::fieldOfViewFor(framed, framedAspect, 0.f, 80.f), framed) << "no screen";
}

TEST(CameraAspectFit, TheCameraFollowsTheScreenItIsShownOn) {
    engine::RuntimeConfig cfg;
    cfg.screenWidth = 1024;
    cfg.screenHeight = 768;
    engine::Runtime rt(cfg);
    auto& o = rt.scene().createObject("GameCamera");
    auto& cam = o.addComponent<engine::Camera>();
    cam.setFieldOfView(52.f);
    o.addComponent<CameraAspectFit>();
    rt.frame(1.0 / 60);
    EXPECT_NEAR(cam.fieldOfView(), 66.06f, 0.05f);

    rt.context().screen.width = 1920;
    rt.context().screen.height = 1080;
    rt.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), 52.f) << "the framed view comes back on a wide screen";
}

// Held upright (19.5:9) the street's cameras still show the whole width they were framed for, so every object a
// level asks for can be seen and aimed at: the authored caps leave room for it.
TEST(CameraAspectFit, TheAuthoredCamerasShowTheirWholeWidthOnAPhoneHeldUpright) {
    struct Authored {
        const char* file;
        const char* camera;  // the object carrying camera and fit
        float viewWidth;     // the part of the screen's width it draws into (the wheel's: left of the panel)
    };
    const float upright = 1080.f / 2340.f;
    for (const Authored a : {Authored{"templates/play/GameCamera.json", "GameCamera", 1.f},
                             Authored{"templates/gui/MenuCamera.json", "MenuCamera", 1.f},
                             Authored{"templates/rewards/DailyBonus.json", "BonusWheelCamera", 0.64f}}) {
        std::ifstream in(std::string(STREET_ASSETS_DIR) + "/" + a.file);
        ASSERT_TRUE(in) << a.file;
        const nlohmann::json root = nlohmann::json::parse(in);
        const nlohmann::json* obj = root.value("name", "") == a.camera ? &root : nullptr;
        if (root.contains("children"))
            for (const auto& child : root["children"])
                if (child.value("name", "") == a.camera) obj = &child;
        ASSERT_TRUE(obj) << a.file;
        float fov = 0, framedAspect = 0, maxFov = 0;
        for (const auto& c : (*obj)["components"]) {
            if (c["type"] == "Camera") fov = c.value("fieldOfView", 60.f);
            if (c["type"] == "CameraAspectFit") {
                framedAspect = c.value("mfFramedAspect", 16.f / 9.f);
                maxFov = c.value("mfMaxFieldOfView", 100.f);
            }
        }
        ASSERT_GT(framedAspect, 0.f) << a.file << ": no CameraAspectFit";
        const float aspect = upright * a.viewWidth;
        const float shown = CameraAspectFit::fieldOfViewFor(fov, framedAspect, aspect, maxFov);
        EXPECT_NEAR(halfWidthAtUnitDistance(shown, aspect), halfWidthAtUnitDistance(fov, framedAspect), 1e-3f) << a.file;
    }
}
