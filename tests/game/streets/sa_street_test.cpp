// The South Africa street as shipped: each object family reacts to a hit (its counter, its points, its
// sound), the chains the street counts, the walking man and the surf board sets, a real ball contact on a
// cylinder, and the round's end removing every object of the street.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/physics/rigidbody.h"
#include "game/play/animation_check.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/sa/blast_cylinder_handler.h"
#include "game/streets/sa/coco_tree_handler.h"
#include "game/streets/sa/hotel_handler.h"
#include "game/streets/sa/mill_fan_handler.h"
#include "game/streets/sa/sa_street_handler.h"
#include "game/streets/sa/small_boat_handler.h"
#include "game/streets/sa/surf_boards_handler.h"
#include "game/streets/sa/target_man_sa_handler.h"
#include "street_fixture.h"

using namespace game;
using street_test::StreetMatch;
using State = ScoringObjectsUtiliser::ObjectsState;

namespace {

// Checks the South Africa street's reactions mostly without flying balls: hit calls an object's
// CollidedThis directly, with theBall's transform as the striker, so the counters, score and
// sounds can be read at once. SetUp builds the street, sends the start event and creates that
// ball. Time is played only where something has to move, rise, fall or be removed. One test sends
// a real ball at a cylinder to cover the contact itself, and the last ends the round by replay and
// by quit and looks for anything left behind.
class SAStreet : public StreetMatch {
protected:
    void SetUp() override {
        StreetMatch::SetUp();
        street = &scene().instantiate("SAStreet");
        gm->_instantiatedCountry = street;
        handler = street->getComponent<SAStreetHandler>();
        run(0.05);
        EventManager::GameStartTrigger();
        // Placed 30 m up and 30 m back, away from the street's objects; the tests use it only as
        // the striking transform.
        theBall = &ball({0, 30, -30});
    }
    // The name must exist in the street and its object must carry a T, as the expectation does not
    // prevent the dereference.
    template <class T> T& part(const std::string& name) {
        engine::SceneObject* o = street->findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    // No time passes here, and the contact point is the object's own position. Leaving out p makes
    // it a direct hit; BOMB makes it a blast.
    void hit(ScoringObjectsUtiliser& s, POWERUPTYPE p = POWERUPTYPE::NOTHING) {
        s.CollidedThis(theBall->transform(), s.transform().position(), p);
    }
    std::vector<SurfBoardsHandler*> boards() {
        std::vector<SurfBoardsHandler*> out;
        for (auto* b : live<SurfBoardsHandler>())
            if (b->_eSURFBOARDTYPE == SurfBoardsHandler::SURFBOARDTYPE::BOARD) out.push_back(b);
        return out;
    }

    engine::SceneObject* street = nullptr;
    SAStreetHandler* handler = nullptr;
    engine::SceneObject* theBall = nullptr;
};

const char* kTent = "April 1-Cricket sfx- west indies -ball hit on tent";
const char* kCloud = "April 1-Cricket sfx- west indies&south africa -ball hit by cloud 9 board";
const char* kMill = "April 1-Cricket sfx- west indies -ball hit wheal of wind mill";
const char* kTree = "April 1-Cricket sfx- west indies -ball hit on coconut tree";
const char* kBlast = "April 1-Cricket sfx- west indies- blast";

TEST_F(SAStreet, TheStreetHandsItsDisplaysToTheMatch) {
    EXPECT_EQ(gm->_LevelHudHandler._BallCountMesh.get(), handler->_BallText.get());
    ASSERT_EQ(handler->_scoreSeparator._ScoreContents.size(), 6u);
    for (const auto& digit : handler->_scoreSeparator._ScoreContents) EXPECT_TRUE(digit._ScoreMesh);
}

TEST_F(SAStreet, HotelFrontScoresAndSoundsOnlyForADirectHit) {
    auto& front = part<HotelHandler>("HotelFront");
    hit(front);
    EXPECT_EQ(gm->scoreStatus(), front.scoreToBeAdded);
    EXPECT_EQ(heard(kTent), 1);
    EXPECT_EQ(street->findDeep("HotelAnimator")->getComponent<AnimationCheck>()->eActionType,
              AnimationCheck::ACTIONTYPE::HITTED);  // the hotel shakes
    hit(front, POWERUPTYPE::BOMB);
    // The blast pays the same points again, while the tent sound stays at the one play of the
    // direct hit.
    EXPECT_EQ(gm->scoreStatus(), 2 * front.scoreToBeAdded);
    EXPECT_EQ(heard(kTent), 1);
}

TEST_F(SAStreet, CloudBoardsCountOnceEachAndTheSixthCompletesTheChain) {
    engine::LogCapture log(false);
    const int value = part<HotelHandler>("Cloud9Board1").scoreToBeAdded;
    int expected = 0;
    for (int i = 1; i <= 6; ++i) {
        auto& board = part<HotelHandler>("Cloud9Board" + std::to_string(i));
        ASSERT_EQ(board._objectsState, State::_scoringState);
        // The third board is knocked by a blast to show that it counts and scores like a direct
        // hit.
        hit(board, i == 3 ? POWERUPTYPE::BOMB : POWERUPTYPE::NOTHING);
        hit(board);  // already knocked: sound and push only
        EXPECT_EQ(gm->Cloud9hitStatus(), i);
        // A board pays its value times its place in the chain: with value v the total is v, 3v,
        // 6v, 10v and 15v. The sixth adds no points and brings the rewards instead.
        if (i < 6) expected += value * i;
        EXPECT_EQ(gm->scoreStatus(), expected);
        EXPECT_FALSE(board.getComponent<engine::Rigidbody>()->isKinematic());
    }
    // Two hits on each of six boards; the blast and the repeated hits sound as well.
    EXPECT_EQ(heard(kCloud), 12);
    EXPECT_TRUE(log.contains("Finished Cloud9 Chain"));
    // Completing the chain starts the street's count again, while the match's own count stays at
    // 6.
    EXPECT_EQ(handler->Cloud9CountStatus(), 0);
    EXPECT_EQ(live<BonusObjectHandler>().size(), 2u) << "the chain's two rewards";
}

TEST_F(SAStreet, TheDoorLetsAManOutWhoWalksAndCountsABillboardHit) {
    run(1.0);
    auto men = live<TargetManSAHandler>();
    ASSERT_EQ(men.size(), 1u);
    TargetManSAHandler* man = men.front();
    // A copy of the position, so the later distance shows how far he has walked.
    const engine::Vec3 start = man->transform().position();
    // He comes out of the door on the street's ground.
    const engine::Vec3 door = street->findDeep("Door")->transform().position();
    EXPECT_NEAR(start.y, door.y, 1e-3f);
    EXPECT_LT(glm::distance(start, door), 2.f);
    run(4.0);  // a slow stroll out towards the road
    EXPECT_GT(glm::distance(start, man->transform().position()), 1.5f);
    engine::Ref<engine::SceneObject> gone = &man->object();
    hit(*man);
    hit(*man);  // falling: no second count
    EXPECT_EQ(gm->BillhitStatus(), 1);
    EXPECT_EQ(gm->scoreStatus(), man->scoreToBeAdded);
    // Long enough for the fall to end in his removal.
    run(0.4);
    EXPECT_FALSE(gone);
}

TEST_F(SAStreet, SurfBoardsRiseCountAndThreeHitsBringTheOtherSet) {
    run(0.1);
    auto set = boards();
    ASSERT_EQ(set.size(), 3u);
    hit(*set[0]);
    // A board can be hit only in its scoring state, which it reaches when it has risen.
    EXPECT_EQ(gm->AquaPlanehitStatus(), 0);  // still rising out of the sand
    run(1.2);
    // Copied before the hits, because the boards of this set are gone by the time the next set is
    // compared.
    const engine::Vec3 firstPlace = set[0]->transform().position();
    for (SurfBoardsHandler* b : set) {
        ASSERT_EQ(b->_objectsState, State::_scoringState);
        hit(*b);
        // The second hit on the same board must add nothing: six hits give a count of 3 and three
        // times the points.
        hit(*b);
    }
    EXPECT_EQ(gm->AquaPlanehitStatus(), 3);
    EXPECT_EQ(gm->scoreStatus(), 3 * set[0]->scoreToBeAdded);
    run(0.5);
    EXPECT_TRUE(boards().empty());
    // Together with the 0.5 s before, 1.3 s after the third hit, by when the other set has taken
    // over.
    run(0.8);
    auto next = boards();
    ASSERT_EQ(next.size(), 3u);
    // Each new board is compared with one board of the old set, enough to show that this set
    // stands elsewhere.
    for (SurfBoardsHandler* b : next) EXPECT_GT(glm::distance(b->transform().position(), firstPlace), 0.5f);
}

TEST_F(SAStreet, WindmillWingsBreakOffAndTheFourthCompletesTheChain) {
    auto& hub = part<MillFanHandler>("Hub");
    hit(hub);
    EXPECT_TRUE(live<BonusObjectHandler>().empty()) << "no wing bonus before the wing chain is complete";
    for (int i = 1; i <= 4; ++i) {
        auto& wing = part<MillFanHandler>("Wing" + std::to_string(i));
        hit(wing);
        // The wing is cut loose from the mill, so it can fall by physics instead of turning with
        // the hub.
        EXPECT_EQ(wing.object().parent(), nullptr);
        EXPECT_FALSE(wing.getComponent<engine::Rigidbody>()->isKinematic());
    }
    // The hub's hit does not count, so five hits make 4 here, while the sound below is heard all
    // five times.
    EXPECT_EQ(gm->WindMillhitStatus(), 4);
    // Unlike the cloud boards' count, this one stays at 4 after the chain is complete.
    EXPECT_EQ(handler->MillFanCountStatus(), 4);
    EXPECT_EQ(heard(kMill), 5);
    EXPECT_EQ(live<BonusObjectHandler>().size(), 4u) << "the chain's four rewards";
    run(1.0);
    hit(hub);
    hit(hub);
    // The chain's 4 rewards and one from the hub: the second of the two hub hits finds the first
    // one's bonus still in play and adds none.
    EXPECT_EQ(live<BonusObjectHandler>().size(), 5u) << "one wing bonus while it is in play";
    EXPECT_EQ(hub._objectsState, State::_destroyingstate);  // spinning up
    run(1.0);
    EXPECT_EQ(hub._objectsState, State::_scoringState);
    EXPECT_EQ(gm->WindMillhitStatus(), 4);
}

TEST_F(SAStreet, ATreeZoneCountsACoconutThatFallsAndLands) {
    auto& zone = part<CocoTreeHandler>("HitZone2");
    hit(zone, POWERUPTYPE::BOMB);
    EXPECT_EQ(gm->CoconuthitStatus(), 1);
    EXPECT_EQ(gm->scoreStatus(), zone.scoreToBeAdded);
    EXPECT_EQ(heard(kTree), 1);
    // The zone takes the hit, but the shaking is shown by the separate Tree object.
    EXPECT_EQ(part<CocoTreeHandler>("Tree")._objectsState, State::_scoringState);  // shaking
    run(0.05);
    std::vector<CocoTreeHandler*> nuts;
    for (auto* c : live<CocoTreeHandler>())
        if (c->_eCOCOTREETYPE == CocoTreeHandler::COCOTREETYPE::COCO) nuts.push_back(c);
    ASSERT_EQ(nuts.size(), 1u);
    // Only x is compared, as the coconut has already begun to fall and its height has changed.
    EXPECT_NEAR(nuts[0]->transform().position().x, nuts[0]->_cocoTargets[0].position2ToGenerate.x, 1e-4f);
    run(3.0);
    for (auto* c : live<CocoTreeHandler>()) EXPECT_NE(c->_eCOCOTREETYPE, CocoTreeHandler::COCOTREETYPE::COCO);
}

TEST_F(SAStreet, TheBoatSoundsSweepsItsLightAndFires) {
    auto& boat = part<SmallBoatHandler>("Boat");
    auto& gun = part<SmallBoatHandler>("BoatGun");
    auto& target = part<SmallBoatHandler>("LookTarget");
    hit(boat);
    EXPECT_EQ(gm->scoreStatus(), boat.scoreToBeAdded);
    EXPECT_EQ(heard("April 1-Cricket sfx- west indies -Ball hit on boat"), 1);
    EXPECT_EQ(heard("April 1-Cricket sfx- west indies -gun fire(from boat)"), 1);
    // A single hit on the boat sets off both the gun and the light's target, each with its own
    // state and its own end.
    EXPECT_EQ(gun._objectsState, State::_scoringState);
    EXPECT_EQ(target._objectsState, State::_scoringState);
    run(0.7);
    EXPECT_EQ(gun._objectsState, State::_initialisedState);
    // Ten blinks of 0.4 s are 4 s, and with the 0.7 s already played 5.2 s have passed since the
    // hit.
    run(4.5);  // at most ten blinks of 0.4 s
    EXPECT_EQ(target._objectsState, State::_initialisedState);
}

TEST_F(SAStreet, ABallOnACylinderBlowsItUpAndFiveCompleteTheChain) {
    engine::LogCapture log(false);
    auto& first = part<BlastCylinderHandler>("BlastCylinder1");
    // Raised by 0.8 m from the cylinder's origin, so that the ball meets its body.
    const engine::Vec3 at = first.transform().position() + engine::Vec3{0, 0.8f, 0};
    // At 25 m/s the 3 m take 0.12 s, well inside the 0.3 s played.
    engine::Ref<engine::SceneObject> b = &ball(at - engine::Vec3{0, 0, 3}, {0, 0, 25});
    engine::Ref<engine::SceneObject> cylinder = &first.object();
    run(0.3);
    EXPECT_FALSE(b);
    EXPECT_FALSE(cylinder);
    EXPECT_EQ(gm->BarrelhitStatus(), 1);
    EXPECT_EQ(gm->scoreStatus(), 400);
    EXPECT_EQ(heard(kBlast), 1);
    // The real ball gave the first count, so four direct calls complete the five.
    for (int i = 2; i <= 5; ++i) hit(part<BlastCylinderHandler>("BlastCylinder" + std::to_string(i)));
    EXPECT_EQ(gm->BarrelhitStatus(), 5);
    EXPECT_TRUE(log.contains("Cylinder Chain Completed"));
}

TEST_F(SAStreet, TheEndOfTheRoundRemovesTheStreetAndEverythingItLetOut) {
    run(1.5);  // a man and a set of boards are out
    ASSERT_FALSE(live<TargetManSAHandler>().empty());
    ASSERT_FALSE(boards().empty());
    engine::Ref<engine::SceneObject> root = street;
    EventManager::GameReplayTrigger();
    run(0.05);
    EXPECT_FALSE(root);
    // Men and boards are searched for in the whole scene, so those let out during the round must
    // be gone too and not just the street's own children.
    EXPECT_TRUE(live<ScoringObjectsUtiliser>().empty());
    EXPECT_EQ(scene().find("HotelAnimator"), nullptr);

    // A fresh copy for the next round, which Quit removes too.
    root = &scene().instantiate("SAStreet");
    run(0.2);
    // This second copy was never sent the start event, so quitting has to clear a street whose
    // round has not begun.
    EventManager::GameQuitTrigger();
    run(0.05);
    EXPECT_FALSE(root);
    EXPECT_TRUE(live<ScoringObjectsUtiliser>().empty());
}

}  // namespace
