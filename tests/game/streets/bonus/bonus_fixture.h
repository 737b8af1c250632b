#pragma once
// A headless match controller with its siblings (power-up controller, stand-in interface controller), the
// game's bonus creator and a level object, for the bonus objects and the power-up balls. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/levels_handler.h"
#include "game/core/match_host_headless.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/play/power_up_controller.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/bonus_objects_creator.h"

namespace bonus_test {

constexpr double kFrame = 1.0 / 60.0;

/// A scoring object that counts its hits; with `guarded` it filters repeats with the one-step guard, and each
/// counted hit scores `points`.
struct CountingTarget : game::ScoringObjectsUtiliser {
    bool guarded = false, guard = false;
    int calls = 0, hits = 0, points = 100;
    game::POWERUPTYPE lastPowerUp = game::POWERUPTYPE::NOTHING;
    void CollidedThis(engine::Transform&, engine::Vec3, game::POWERUPTYPE p) override {
        ++calls;
        lastPowerUp = p;
        if (guarded && !beginStepGuard(guard)) return;
        ++hits;
        showScore(points, transform().position());
    }
    void start() override { fillCommonReferences(); }
    void onCollisionEnter(const engine::Collision& c) override { ballContact(c); }
};

class BonusMatch : public ::testing::Test {
protected:
    void SetUp() override {
        game::EventManager::clearAll();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        audio = &engine::AudioDeviceNull::install(*rt);
        engine::Scene& s = rt->scene();
        s.instantiate("SoundBoxes");
        creator = s.instantiate("BonusObjectsCreator").getComponent<game::BonusObjectsCreator>();
        ASSERT_NE(creator, nullptr);
        creator->_gBonusObject = {"BonusObject"};
        auto& o = s.createObject("GameManager");
        o.addComponent<game::DataSaveDevice>();
        o.addComponent<game::PlayerManager>();
        host = &o.addComponent<game::HeadlessMatchHost>();
        power = &o.addComponent<game::PowerUpController>();
        gm = &o.addComponent<game::GameManager>();
        gm->_sBonusObjectsCreator = creator;
        gm->sPowerUpController = power;
        auto& level = s.instantiate("LevelObject");
        levels = level.getComponent<game::LevelsHandler>();
        gm->sLevelHandler = levels;
        run(0.05);
    }
    void TearDown() override { game::EventManager::clearAll(); }

    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) rt->frame(kFrame);
    }
    engine::Scene& scene() { return rt->scene(); }
    /// The components of type T whose objects are still in play (not waiting for their end-of-frame removal).
    template <class T> std::vector<T*> live() {
        std::vector<T*> out;
        for (T* c : scene().findComponents<T>())
            if (!c->object().destroyRequested()) out.push_back(c);
        return out;
    }

    /// A bonus object like the creator's, placed at `at`, with `points` as its kind's points.
    engine::Ref<game::BonusObjectHandler> bonus(game::ObjType type, game::BONUSAMOUNTTYPE kind, int points,
                                                engine::Vec3 at = {0, 2, 20}) {
        engine::SceneObject& outer = scene().instantiate("BonusObject", at, engine::Quat{1, 0, 0, 0});
        game::BonusObjectHandler* h = game::BonusObjectHandler::of(outer);
        EXPECT_NE(h, nullptr);
        game::BONUSELEMENTS e;
        e.BonusItemScore = points;
        h->_targetPos = at;
        h->_eObjType = type;
        h->setBonusProps(kind, &e);
        return h;
    }
    /// A plain solid box carrying a CountingTarget.
    CountingTarget& target(const std::string& name, engine::Vec3 at, engine::Vec3 size = {1, 1, 1}) {
        auto& o = scene().createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().size = size;
        return o.addComponent<CountingTarget>();
    }
    /// A struck ball of the game's ball template at `at`, flying with `velocity`.
    engine::SceneObject& struckBall(engine::Vec3 at, engine::Vec3 velocity);

    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    game::BonusObjectsCreator* creator = nullptr;
    game::HeadlessMatchHost* host = nullptr;
    game::PowerUpController* power = nullptr;
    game::GameManager* gm = nullptr;
    game::LevelsHandler* levels = nullptr;
};

}  // namespace bonus_test
