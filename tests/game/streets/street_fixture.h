#pragma once
// A headless match for street tests: the match controller with its stand-in interface controller, the game's
// sound boxes on the recording audio device, the bonus creator with its score texts, and a game camera.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/match_host_headless.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/streets/bonus_objects_creator.h"

namespace street_test {

class StreetMatch : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.01;

    void SetUp() override {
        game::EventManager::clearAll();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        audio = &engine::AudioDeviceNull::install(*rt);
        scene().instantiate("SoundBoxes");
        auto& cam = scene().createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({-3.4f, 1.6f, -3.2f});
        cam.transform().setEulerAngles({8, 0, 0});
        cam.addComponent<engine::Camera>();
        auto& o = scene().createObject("GameManager");
        o.addComponent<game::DataSaveDevice>();
        o.addComponent<game::PlayerManager>();
        o.addComponent<game::HeadlessMatchHost>();
        gm = &o.addComponent<game::GameManager>();
        creator = scene().instantiate("BonusObjectsCreator").getComponent<game::BonusObjectsCreator>();
        gm->_sBonusObjectsCreator = creator;
        run(0.05);
    }
    void TearDown() override { game::EventManager::clearAll(); }

    engine::Scene& scene() { return rt->scene(); }
    /// The components of type T whose objects are still in play (not waiting for their end-of-frame removal).
    template <class T> std::vector<T*> live() {
        std::vector<T*> out;
        for (T* c : scene().findComponents<T>())
            if (!c->object().destroyRequested()) out.push_back(c);
        return out;
    }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) rt->frame(kFrame);
    }
    int heard(const std::string& clip) const { return audio->timesPlayed(clip); }

    /// A struck ball: a dynamic sphere named like every struck ball, flying at `velocity`.
    engine::SceneObject& ball(engine::Vec3 at, engine::Vec3 velocity = {0, 0, 0}, const std::string& name = "BallTest(Clone)") {
        auto& b = scene().createObject(name);
        b.transform().setPosition(at);
        auto& rb = b.addComponent<engine::Rigidbody>();
        rb.setUseGravity(false);
        rb.setMass(0.16f);
        b.addComponent<engine::SphereCollider>().radius = 0.07f;
        rb.setVelocity(velocity);
        return b;
    }
    /// Score text objects on screen now, and the text of the last one.
    int scoreTexts(std::string* last = nullptr);

    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    game::GameManager* gm = nullptr;
    game::BonusObjectsCreator* creator = nullptr;
};

}  // namespace street_test
