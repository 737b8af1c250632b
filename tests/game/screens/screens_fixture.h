#pragma once
// A headless game scene with the real interface controller and screens: the match controller and its
// siblings, the game camera, the aim marker, the batsman and bowler templates (no street, so only the test
// scores), the screen slots, and taps on buttons by name through the touch input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/input_handler.h"
#include "game/play/player_manager.h"
#include "game/play/power_up_controller.h"
#include "game/screens/gui_handler.h"

namespace screens_test {

constexpr double kFrame = 1.0 / 60.0;

class Screens : public ::testing::Test {
protected:
    /// `level` is the --level option (0: none); the scene is built and its first frame run.
    void build(int level = 1, bool autoplay = false, const std::function<void()>& beforeStart = {},
               bool timeMode = false) {
        game::EventManager::clearAll();
        engine::RuntimeConfig cfg;
        cfg.options.level = level;
        cfg.options.autoplay = autoplay;
        cfg.options.timeMode = timeMode;
        rt = std::make_unique<engine::Runtime>(cfg);
        rt->context().screen.width = 1024;
        rt->context().screen.height = 768;
        audio = &engine::AudioDeviceNull::install(*rt);
        engine::Scene& s = rt->scene();
        s.instantiate("SoundBoxes");
        s.instantiate("GameCamera");
        engine::SceneObject& marker = s.instantiate("AimMarker");
        auto& o = s.createObject("GameManager");
        device = &o.addComponent<game::DataSaveDevice>();
        wallet = &o.addComponent<game::PlayerManager>();
        o.addComponent<game::InputHandler>();
        o.addComponent<game::PowerUpController>();
        gui = &o.addComponent<game::GUIHandler>();
        gm = &o.addComponent<game::GameManager>();
        gm->BatsmanTemplate = {"Batsman"};
        gm->BowlerTemplate = {"Bowler"};
        gm->_tswipeEndPos = &marker;
        if (beforeStart) beforeStart();
        frames(1);
    }
    void TearDown() override { game::EventManager::clearAll(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(kFrame);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }

    game::ScreenManager* mainSlot() const { return gui->_MainScreenManager.get(); }
    game::GUIItemsManager* mainScreen() const { return mainSlot() ? mainSlot()->currentScreen() : nullptr; }
    /// Name of the main slot's screen ("" when none).
    std::string showing() const {
        game::GUIItemsManager* s = mainScreen();
        return s ? s->object().name() : std::string();
    }
    bool settled() const {
        game::GUIItemsManager* s = mainScreen();
        return s && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled;
    }
    /// Runs until the main slot shows `screen` settled (at most `limit` seconds); true when it did.
    bool waitFor(const std::string& screen, double limit = 10) {
        for (int i = 0; i < limit / kFrame; ++i) {
            if (showing() == screen + "(Clone)" && settled()) return true;
            rt->frame(kFrame);
        }
        return false;
    }
    /// Centre of an item's image on screen, or (-1, -1).
    engine::Vec2 centreOf(const std::string& item) const {
        engine::SceneObject* o = rt->scene().find(item);
        if (!o || !o->getComponent<engine::ScreenImage>()) return {-1, -1};
        return o->getComponent<engine::ScreenImage>()->pixelRect().center();
    }
    /// A finger on the item's rectangle, lifted a frame later (then one more frame for the tap to act).
    void tap(const std::string& item) {
        const engine::Vec2 p = centreOf(item);
        ASSERT_GE(p.x, 0) << "no item " << item;
        rt->input().pressTouch(0, p);
        frames(1);
        rt->input().releaseTouch(0, p);
        frames(2);
    }
    /// A refused purchase opens the not-enough-coins pop-up over the screen: its Back closes it again.
    void dismissNotEnoughCoins() {
        game::ScreenManager* pop = gui->_PopUpScreenManager.get();
        for (int i = 0; i < 120 && pop; ++i) {
            game::GUIItemsManager* s = pop->currentScreen();
            if (s && s->object().name() == "NotEnoughCoinScreen(Clone)" && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled) {
                engine::SceneObject* back = s->object().find("BackButton");
                const engine::Vec2 p = back->getComponent<engine::ScreenImage>()->pixelRect().center();
                rt->input().pressTouch(0, p);
                frames(1);
                rt->input().releaseTouch(0, p);
                run(0.6);
                return;
            }
            frames(1);
        }
    }
    /// After Replay (or Restart) or Next: the level-loading screen, where the level is paid for and started.
    void passLevelLoading(bool next = false) {
        ASSERT_TRUE(waitFor(next ? "LevelLoadingScreenFromNext" : "LevelLoadingScreenFromReplay"));
        tap(next ? "NextLevel" : "ReplayLevel");
    }
    /// The text of the item named `item` anywhere in the scene.
    std::string textOf(const std::string& item) const {
        engine::SceneObject* o = rt->scene().find(item);
        auto* t = o ? o->getComponent<engine::ScreenText>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    /// Configures level 1 for a test: a score objective and its star thresholds.
    game::LevelsDetails& level(int n) { return gui->catalogue()._LevelsDetails[n - 1]; }

    engine::LogCapture log{false};
    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    game::DataSaveDevice* device = nullptr;
    game::PlayerManager* wallet = nullptr;
    game::GUIHandler* gui = nullptr;
    game::GameManager* gm = nullptr;
};

}  // namespace screens_test
