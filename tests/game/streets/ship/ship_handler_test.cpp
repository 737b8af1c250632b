// The pirate ship on a headless runtime, built from its real templates inside a bare South Africa street
// controller: its sailing cycle with the steering wheel, pause and resume, pirates and the anchor on their
// counters, the box-and-element chain that releases the treasure, and a cannon's shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <algorithm>
#include <string>

#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/match_host_headless.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/sa/sa_street_handler.h"
#include "game/streets/sa/ship/ship_handler.h"

using namespace game;
using Part = ShipHandler::SHIPELEMENTTYPE;
using State = ShipHandler::ObjectsState;

namespace {

constexpr double kFrame = 1.0 / 60;

class Ship : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::clearAll();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        audio = &engine::AudioDeviceNull::install(*rt);
        rt->scene().instantiate("SoundBoxes");
        auto& g = rt->scene().createObject("GameManager");
        g.addComponent<DataSaveDevice>();
        g.addComponent<PlayerManager>();
        g.addComponent<HeadlessMatchHost>();
        gm = &g.addComponent<GameManager>();
        rt->scene().instantiate("BonusObjectsCreator");
        auto& root = rt->scene().createObject("Sa");
        street = &root.addComponent<SAStreetHandler>();
        street->_gCanon.name = "ShipCanon";
        street->_gTreasureBox.name = "ShipTreasureBox";
        rt->scene().instantiate("ShipAnimation", &root);
        frames(2);
        ship = part(Part::SHIP);
        ASSERT_NE(ship, nullptr);
    }
    void TearDown() override { EventManager::clearAll(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    /// Runs until `done` holds (false if it never does within `limit` seconds).
    template <class F>
    bool runUntil(F done, double limit) {
        for (int i = 0, n = static_cast<int>(limit / kFrame); i < n; ++i) {
            if (done()) return true;
            rt->frame(kFrame);
        }
        return done();
    }
    std::vector<ShipHandler*> parts(Part kind) {
        std::vector<ShipHandler*> out;
        for (ShipHandler* h : rt->scene().findComponents<ShipHandler>(true))
            if (h->_eSHIPELEMENTTYPE == kind && !h->object().destroyRequested()) out.push_back(h);
        return out;
    }
    ShipHandler* part(Part kind) {
        auto all = parts(kind);
        return all.empty() ? nullptr : all.front();
    }
    void hit(ShipHandler* h, POWERUPTYPE how = POWERUPTYPE::NOTHING) {
        h->CollidedThis(h->transform(), h->transform().position(), how);
    }
    engine::Vec3 shipAt() const { return ship->transform().position(); }
    bool heard(const std::string& clip) const {
        const auto& all = audio->heard();
        return std::any_of(all.begin(), all.end(), [&](const engine::HeardSound& h) { return h.clip == clip; });
    }
    /// Bonus objects of `kind` in play.
    int bonuses(BONUSAMOUNTTYPE kind) {
        int n = 0;
        for (BonusObjectHandler* b : rt->scene().findComponents<BonusObjectHandler>(true))
            if (!b->object().destroyRequested() && b->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE == kind) ++n;
        return n;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    GameManager* gm = nullptr;
    SAStreetHandler* street = nullptr;
    ShipHandler* ship = nullptr;
};

TEST_F(Ship, SailsInAnchorsLeavesOnTheWheelAndComesBack) {
    ShipHandler* wheel = part(Part::STEERINGWHEEL);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(street->gShipRef.get(), &ship->object());
    EXPECT_EQ(ship->_objectsState, State::_initialisedState);
    const float mooring = ship->transform().eulerAngles().y;

    EventManager::GameStartTrigger();
    EXPECT_EQ(ship->_objectsState, State::_scoringState);
    seconds(1);
    EXPECT_TRUE(heard("April 1-Cricket sfx- west indies -ship controller hit and ship start"));
    EXPECT_LT(shipAt().x, 30.f);
    EXPECT_LT(ship->mSpeedMultiplier, 1.f);  // slowing as it comes in

    // Hull hits while it sails score but fire nothing (the street's cannon count stays).
    const int before = gm->scoreStatus();
    hit(part(Part::SHIPCOLLIDER));
    EXPECT_GT(gm->scoreStatus(), before);
    EXPECT_EQ(street->CanonIndex, 0);

    ASSERT_TRUE(runUntil([&] { return ship->_objectsState == State::_initialisedState; }, 40));
    EXPECT_NEAR(shipAt().x, 8, 1e-4);
    EXPECT_NEAR(shipAt().z, 40, 1e-3);
    EXPECT_FLOAT_EQ(ship->mSpeedMultiplier, 1);
    EXPECT_EQ(wheel->_objectsState, State::_scoringState);  // anchored: the wheel stands still
    // The anchor came along, still hanging from its pivot.
    ShipHandler* anchor = part(Part::ANCHOR);
    engine::SceneObject* pivot = anchor->object().parent()->find("AnchorPivotParent");
    const float chain = 0.7f * ship->transform().lossyScale().y;
    EXPECT_NEAR(glm::distance(anchor->transform().position(), pivot->transform().position()), chain, 0.15);
    EXPECT_LT(anchor->transform().position().y, pivot->transform().position().y);

    // Anchored, a hull hit fires the next cannon.
    hit(part(Part::SHIPCOLLIDER));
    EXPECT_EQ(street->CanonIndex, 1);
    EXPECT_EQ(parts(Part::CANON).size(), 1u);

    // A bomb on the wheel changes nothing.
    frames(1);
    hit(wheel, POWERUPTYPE::BOMB);
    EXPECT_EQ(ship->_objectsState, State::_initialisedState);
    EXPECT_EQ(wheel->_objectsState, State::_scoringState);

    // A direct hit sends the ship out to sea for its time there, then it sails back and anchors again.
    frames(1);
    hit(wheel);
    EXPECT_EQ(ship->_objectsState, State::_destroyingstate);
    EXPECT_EQ(wheel->_objectsState, State::_destroyingstate);
    seconds(ship->scoringTimeForShip - 1);
    EXPECT_EQ(ship->_objectsState, State::_destroyingstate);
    EXPECT_NEAR(shipAt().x, -3.5, 1e-4);
    EXPECT_NEAR(shipAt().z, 45, 1e-3);
    seconds(1.1);
    EXPECT_EQ(ship->_objectsState, State::_scoringState);
    ASSERT_TRUE(runUntil([&] { return ship->_objectsState == State::_initialisedState; }, 40));
    EXPECT_NEAR(shipAt().x, 8, 1e-4);
    EXPECT_EQ(wheel->_objectsState, State::_scoringState);
    // Having come about for the way back, it swings at anchor to lie as it first did, its anchor to the street.
    seconds(6);
    EXPECT_NEAR(ship->transform().eulerAngles().y, mooring, 0.5);
}

TEST_F(Ship, PauseFreezesTheSailingAndResumeGoesOn) {
    EventManager::GameStartTrigger();
    seconds(1);
    const engine::Vec3 at = shipAt();
    EventManager::GamePauseTrigger();
    seconds(1);
    EXPECT_EQ(shipAt(), at);
    EventManager::GameResumeTrigger();
    seconds(0.5);
    EXPECT_LT(shipAt().x, at.x);
    EXPECT_EQ(ship->_objectsState, State::_scoringState);
}

TEST_F(Ship, PiratesAndTheAnchorCountEachHitOnce) {
    // Three pirates stand on three of the four deck points; the fourth stays free for the treasure.
    auto pirates = parts(Part::PIRATE);
    ASSERT_EQ(pirates.size(), 3u);
    EXPECT_EQ(ship->WavePoints.size(), 1u);
    for (ShipHandler* p : pirates) EXPECT_NE(p->object().parent(), ship->WavePoints[0].get());

    // A ball and its blast in one step are one hit; the pirate is gone 0.3 s later.
    ShipHandler* pirate = pirates[0];
    engine::Ref<engine::SceneObject> pirateObject = &pirate->object();
    hit(pirate);
    hit(pirate, POWERUPTYPE::BOMB);
    EXPECT_EQ(gm->PiratehitStatus(), 1);
    seconds(0.4);
    EXPECT_FALSE(pirateObject);

    // The anchor: hits 1 and 2 count silently, hit 3 breaks it free with its score, hit 4 counts from 1.
    ShipHandler* anchor = part(Part::ANCHOR);
    ASSERT_NE(anchor, nullptr);
    ASSERT_NE(anchor->getComponent<engine::HingeJoint>(), nullptr);
    engine::SceneObject* chain = anchor->object().parent()->find("AnchorPivotParent/AnchorPivot/Chain");
    ASSERT_NE(chain, nullptr);
    const int score = gm->scoreStatus();
    hit(anchor);
    hit(anchor);  // same frame: ignored
    frames(1);
    EXPECT_EQ(gm->AnchorhitStatus(), 1);
    hit(anchor);
    frames(1);
    EXPECT_EQ(street->AnchorCountStatus(), 2);
    EXPECT_EQ(gm->scoreStatus(), score);
    EXPECT_TRUE(chain->activeSelf());
    hit(anchor);
    EXPECT_EQ(gm->AnchorhitStatus(), 3);
    EXPECT_EQ(street->AnchorCountStatus(), 0);
    EXPECT_EQ(gm->scoreStatus(), score + anchor->scoreToBeAdded);
    EXPECT_FALSE(chain->activeSelf());
    seconds(0.2);
    EXPECT_EQ(anchor->getComponent<engine::HingeJoint>(), nullptr);  // broken free
    hit(anchor);
    EXPECT_EQ(street->AnchorCountStatus(), 1);
}

TEST_F(Ship, TwoBoxesReleaseTheElementsAndAnElementReleasesOneTreasure) {
    ShipHandler* box1 = part(Part::ROTATORBOX1);
    ShipHandler* box2 = part(Part::ROTATORBOX2);
    auto elements = parts(Part::BONUSELEMENT1);
    auto more = parts(Part::BONUSELEMENT2);
    elements.insert(elements.end(), more.begin(), more.end());
    ASSERT_TRUE(box1 && box2);
    ASSERT_EQ(elements.size(), 2u);

    // An element that is not yet hittable gives its points to a direct hit but starts nothing.
    hit(elements[0]);
    EXPECT_EQ(elements[0]->_objectsState, State::_initialisedState);

    hit(box1);
    frames(1);
    EXPECT_EQ(box1->_objectsState, State::_scoringState);
    EXPECT_EQ(elements[0]->_objectsState, State::_initialisedState);
    hit(box2, POWERUPTYPE::BOMB);
    EXPECT_EQ(gm->SmokeHitStatus(), 2);
    for (ShipHandler* e : elements) EXPECT_EQ(e->_objectsState, State::_scoringState);
    seconds(2);
    EXPECT_NEAR(box1->transform().localEulerAngles().y, box1->scoringRotation, 1e-3);

    frames(1);
    hit(elements[1]);
    EXPECT_EQ(gm->SmokeHitStatus(), 3);
    for (ShipHandler* e : elements) EXPECT_EQ(e->_objectsState, State::_destroyingstate);
    EXPECT_EQ(box1->_objectsState, State::_destroyingstate);
    frames(1);
    ASSERT_EQ(parts(Part::TREASUREBOX).size(), 1u);
    ShipHandler* treasure = part(Part::TREASUREBOX);
    const engine::Vec3 start = treasure->transform().position();
    EXPECT_LT(glm::distance(start, ship->WavePoints[0]->transform().position()), 0.2f);

    // Nothing opens again this round: more hits on boxes and elements release nothing.
    hit(elements[0]);
    hit(box1);
    frames(1);
    hit(box2);
    frames(1);
    EXPECT_EQ(gm->SmokeHitStatus(), 3);
    EXPECT_EQ(parts(Part::TREASUREBOX).size(), 1u);
    seconds(2);
    EXPECT_NEAR(box2->transform().localEulerAngles().y, 179, 1e-3);

    // The treasure rises towards its point and is removed by a hit, with its points.
    EXPECT_LT(glm::distance(treasure->transform().position(), treasure->targetPos),
              glm::distance(start, treasure->targetPos));
    const int score = gm->scoreStatus();
    hit(treasure);
    EXPECT_EQ(gm->scoreStatus(), score + treasure->scoreToBeAdded);
    frames(1);
    EXPECT_TRUE(parts(Part::TREASUREBOX).empty());
    EXPECT_EQ(bonuses(BONUSAMOUNTTYPE::_1000score), 2);
}

TEST_F(Ship, ACannonRunsOutFiresAndIsGoneWhenItsShotLands) {
    for (int shot = 1; shot <= 4; ++shot) {
        ShipHandler::fireCanonForStreet(*street);
        EXPECT_EQ(street->CanonIndex, shot % 4);
    }
    auto canons = parts(Part::CANON);
    ASSERT_EQ(canons.size(), 4u);
    // Each port in turn, each cannon under the ship at its port's resting place.
    for (std::size_t i = 0; i < canons.size(); ++i) {
        EXPECT_EQ(canons[i]->object().parent(), &ship->object());
        EXPECT_EQ(canons[i]->transform().localPosition(), ship->_CanonTargets[i].RestingPos);
    }
    ShipHandler* canon = canons[0];
    engine::Ref<engine::SceneObject> canonObject = &canon->object();
    engine::SceneObject* fired = canon->object().find("CannonBallFired");
    ASSERT_NE(fired, nullptr);
    EXPECT_FALSE(fired->activeSelf());
    ASSERT_TRUE(runUntil([&] { return canon->_CanonTargets[0].shootCanon; }, 5));
    EXPECT_TRUE(fired->activeSelf());
    frames(1);
    EXPECT_TRUE(heard("April 1-Cricket sfx- west indies -gun fire(from boat)"));
    EXPECT_LT(glm::distance(canon->transform().localPosition(), canon->_CanonTargets[0].shootingPos), 1e-4f);
    EXPECT_EQ(bonuses(BONUSAMOUNTTYPE::_300score), 0);
    EXPECT_TRUE(runUntil([&] { return !canonObject; }, 5));
    EXPECT_GE(bonuses(BONUSAMOUNTTYPE::_300score), 1);  // the shot landed as a token
}

}  // namespace
