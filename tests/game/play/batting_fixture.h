#pragma once
// A headless match with the real batsman, bowler, ball, aim marker and game camera templates on a bare
// pitch: a ground and a wall of targets down the street. Frames are 1/60 s, so the fixed step (0.02 s) runs
// on a steady pattern.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/match_host_headless.h"
#include "game/play/ball_script_test.h"
#include "game/play/bowler_controller.h"
#include "game/play/data_save_device.h"
#include "game/play/input_handler.h"
#include "game/play/player_anim_controll.h"
#include "game/play/player_manager.h"
#include "game/play/power_up_controller.h"

namespace batting_test {

constexpr double kFrame = 1.0 / 60.0;

class Batting : public ::testing::Test {
protected:
    void SetUp() override {
        game::EventManager::clearAll();
        engine::RuntimeConfig cfg;
        // The reference screen: swipe lengths are measured in its pixels, so here they are the screen's own.
        cfg.screenWidth = 735;
        cfg.screenHeight = 550;
        rt = std::make_unique<engine::Runtime>(cfg);
        audio = &engine::AudioDeviceNull::install(*rt);
        engine::Scene& s = rt->scene();
        s.instantiate("SoundBoxes");
        auto& o = s.createObject("GameManager");
        input = &o.addComponent<game::InputHandler>();
        o.addComponent<game::DataSaveDevice>();
        o.addComponent<game::PlayerManager>();
        host = &o.addComponent<game::HeadlessMatchHost>();
        power = &o.addComponent<game::PowerUpController>();
        gm = &o.addComponent<game::GameManager>();
        gm->BatsmanTemplate = {"Batsman"};
        gm->BowlerTemplate = {"Bowler"};
        camera = &s.instantiate("GameCamera");
        marker = &s.instantiate("AimMarker");
        gm->_tswipeEndPos = marker;
        ground = &box("Ground", {-4, -1.1f, 2}, {40, 0.1f, 20});  // the batting area, up to z = 12
        run(0.05);
        auto& levels = host->catalogue()._LevelsDetails;
        ASSERT_FALSE(levels.empty());
        game::LevelsDetails& l = levels[0];
        l.eLevelTypeTarget = game::eLevelType::Scorebased;
        l.ScoreToAchieveLevel = 1000000;
        l.BallsAvailable = 20;
        l.BombPowerUp = l.SplitterPowerUp = 0;
    }
    void TearDown() override { game::EventManager::clearAll(); }

    engine::SceneObject& box(const char* name, engine::Vec3 at, engine::Vec3 size) {
        auto& b = rt->scene().createObject(name);
        b.transform().setPosition(at);
        b.addComponent<engine::BoxCollider>().size = size;
        return b;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(kFrame);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    /// Starts level 1 and runs until the round is running and the bowler has been enabled.
    void startMatch() {
        host->startLevel(1);
        run(host->mfLoadedScreenTime + std::max(1.0f, host->mfHudEntryTime) + 0.05);
        ASSERT_TRUE(bowler());
        ASSERT_EQ(gm->_eGameStatesType, game::eGameStates::GameRunning);
    }
    game::BowlerController* bowler() const { return gm->_sBowlerController.get(); }
    game::PlayerAnimControll* batsman() const { return gm->_sPlayerAnimControll.get(); }
    engine::SceneObject* bowledBall() const { return bowler() ? bowler()->_gBall.get() : nullptr; }
    /// Runs until the bowler lets a ball go (at most `limit` seconds).
    engine::SceneObject* waitForBall(double limit = 8) {
        for (int i = 0; i < limit / kFrame && !bowledBall(); ++i) rt->frame(kFrame);
        return bowledBall();
    }
    engine::Camera& cam() const { return *camera->getComponent<engine::Camera>(); }
    engine::Vec2 screenOf(engine::Vec3 world) const {
        const engine::Vec3 p = cam().worldToScreenPoint(world);
        return {p.x, p.y};
    }
    /// A finger swipe over `moves` frames from `from` to `to` (pixels); the release is read in the last frame.
    void swipe(engine::Vec2 from, engine::Vec2 to, int moves = 3) {
        rt->input().pressTouch(0, from);
        rt->frame(kFrame);
        for (int i = 1; i <= moves; ++i) {
            rt->input().moveTouch(0, from + (to - from) * (static_cast<float>(i) / (moves + 1)));
            rt->frame(kFrame);
        }
        rt->input().releaseTouch(0, to);
        rt->frame(kFrame);
    }

    /// How often the effect `clip` has been started.
    int heard(const std::string& clip) const {
        int n = 0;
        for (const auto& h : audio->heard())
            if (h.clip == clip && (h.kind == engine::AudioRequest::Play || h.kind == engine::AudioRequest::OneShot)) ++n;
        return n;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    game::InputHandler* input = nullptr;
    game::HeadlessMatchHost* host = nullptr;
    game::PowerUpController* power = nullptr;
    game::GameManager* gm = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* marker = nullptr;
    engine::SceneObject* ground = nullptr;
};

}  // namespace batting_test
