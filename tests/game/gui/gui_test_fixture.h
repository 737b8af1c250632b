#pragma once
// A headless game scene for screens: a main camera carrying the viewport ratio, the sound boxes (so clicks are
// recorded by the null audio device), the framework's own test screens, and taps at pixel positions.
#include <string>

#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/render/camera.h"
#include "engine/ui/screen_image.h"
#include "game/gui/gui_click_sound.h"
#include "game/gui/resizing_viewport.h"

namespace game::test {

inline engine::RuntimeConfig screenConfig(int width, int height) {
    engine::RuntimeConfig c;
    c.screenWidth = width;
    c.screenHeight = height;
    return c;
}

struct GuiFixture : ::testing::Test {
    explicit GuiFixture(int width = 1024, int height = 768) : rt(screenConfig(width, height)) {
        rt.context().screen.width = width;
        rt.context().screen.height = height;
        rt.assets().addTemplateDir(STREET_FIXTURES_DIR "/screens");
        audio = &engine::AudioDeviceNull::install(rt);
        auto& cam = rt.scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        cam.addComponent<ResizingViewport>();
        rt.scene().instantiate("SoundBoxes");
    }

    engine::Runtime rt;
    engine::AudioDeviceNull* audio = nullptr;

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60);
    }
    void resize(int width, int height) {
        rt.context().screen.width = width;
        rt.context().screen.height = height;
    }
    /// Press and release at `p` (pixels), one frame each.
    void tap(engine::Vec2 p) {
        rt.input().pressTouch(0, p);
        frames(1);
        rt.input().releaseTouch(0, p);
        frames(1);
    }
    /// Centre of an object's image on screen, in pixels.
    engine::Vec2 centreOf(const std::string& objectName) {
        engine::SceneObject* o = rt.scene().find(objectName);
        if (!o || !o->getComponent<engine::ScreenImage>()) return {-1, -1};
        return o->getComponent<engine::ScreenImage>()->pixelRect().center();
    }
    int clicks() const { return audio->timesPlayed(kGuiClickSound); }
};

}  // namespace game::test
