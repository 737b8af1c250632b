// The South Africa street's less travelled paths, played with real balls through the physics: the chimney's
// four reward slots, the door's open-close cycle letting men out, the coconut's landing reward, a bomb ball on
// the cloud board, and the bonus creator's level entry points collected by a ball.
#include <gtest/gtest.h>

#include <algorithm>

#include "bonus/bonus_fixture.h"
#include "engine/app/log.h"
#include "engine/physics/rigidbody.h"
#include "game/play/ball_script_test.h"
#include "game/streets/sa/coco_tree_handler.h"
#include "game/streets/sa/hotel_handler.h"
#include "game/streets/sa/sa_street_handler.h"
#include "game/streets/sa/target_man_sa_handler.h"

using namespace game;
using bonus_test::BonusMatch;
using bonus_test::kFrame;
using State = ScoringObjectsUtiliser::ObjectsState;

namespace {

// Fires simulated balls at the South Africa street and follows what happens over seconds of play:
// rewards flying to their places, a door cycling, a coconut falling, a blast reaching neighbours.
// SetUp builds the street on the bonus fixture's match and sends the start event. fireAt only
// launches a ball, so a test has to play time itself before it reads the match counters, the
// handlers' states or the list from rewards. Objects that may disappear are held by Ref, and
// values needed later are copied while their owner still exists.
class SAStreetPlay : public BonusMatch {
protected:
    void SetUp() override {
        BonusMatch::SetUp();
        street = &scene().instantiate("SAStreet");
        gm->_instantiatedCountry = street;
        // The street gets a few frames before the start event and one after it, so it is built and
        // started when a test begins.
        run(0.05);
        EventManager::GameStartTrigger();
        run(kFrame);
    }
    // The named object must exist and carry a T, since a failed expectation does not stop the
    // dereference that follows.
    template <class T> T& part(const std::string& name) {
        engine::SceneObject* o = street->findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    /// A struck ball fired straight down the street into `at` from 3 m in front.
    engine::Ref<engine::SceneObject> fireAt(engine::Vec3 at) {
        // The flight takes about 0.15 s at 20 m/s. Nothing is played here, so two balls can be
        // launched before time runs on.
        return &struckBall(at - engine::Vec3{0, 0, 3}, {0, 0, 20});
    }
    /// The street rewards (floating bonus objects) alive now.
    std::vector<BonusObjectHandler*> rewards() {
        std::vector<BonusObjectHandler*> out;
        for (BonusObjectHandler* b : live<BonusObjectHandler>())
            if (b->_eObjType == ObjType::_floating) out.push_back(b);
        return out;
    }

    engine::SceneObject* street = nullptr;
};

TEST_F(SAStreetPlay, TheChimneyThrowsItsRewardsOutToFourSlotsAndRefillsAFreedOne) {
    auto& chimney = part<HotelHandler>("Chimney");
    // The slots are read below by index 0 to 3, so a shorter list has to stop the test here.
    ASSERT_GE(chimney.BonusValue.size(), 4u);
    const engine::Vec3 at = chimney.transform().position() + engine::Vec3{0, 1, 0};  // the stack's middle
    // Matches a reward to a slot by its flight target rather than its present place, since it
    // moves around that point; -1 means that it flies to none of the four.
    auto slotOf = [&](BonusObjectHandler* b) {
        for (std::size_t i = 0; i < 4; ++i)
            if (engine::samePosition(b->_targetPos, chimney.BonusValue[i]._GenerationPoint)) return static_cast<int>(i);
        return -1;
    };
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        engine::Ref<engine::SceneObject> ball = fireAt(at);
        run(0.2);
        EXPECT_FALSE(ball) << "the chimney ends the ball";
        // With the 0.2 s before, 0.7 s have passed since firing; less about 0.15 s of flight that
        // leaves 0.55 s, enough for the delay of 0.4 s.
        run(0.5);  // the reward comes 0.4 s after the hit
        // The chimney's own list stops at four while rewards go on coming: after the fifth hit it
        // holds 4 and 5 are alive.
        ASSERT_EQ(chimney.gBonusObjGenertated.size(), static_cast<std::size_t>(std::min(n, 4)));
        ASSERT_EQ(rewards().size(), static_cast<std::size_t>(n));
    }
    run(3.0);  // thrown out of the chimney, each reward flies to its own slot
    int perSlot[4] = {0, 0, 0, 0};
    for (BonusObjectHandler* b : rewards()) {
        const int s = slotOf(b);
        ASSERT_GE(s, 0);
        ++perSlot[s];
        EXPECT_EQ(b->_objectsState, State::_scoringState) << "bobbing at its slot";
        EXPECT_LT(glm::distance(b->transform().position(), b->_targetPos), 1.f);
    }
    EXPECT_EQ(perSlot[0], 2) << "with every slot taken, the fifth goes to the first point, unlisted";
    EXPECT_EQ(perSlot[1] + perSlot[2] + perSlot[3], 3);

    // Collect the slot-2 reward with a ball: the next throw takes that slot again.
    engine::SceneObject* second = chimney.gBonusObjGenertated[2].get();
    ASSERT_TRUE(second);
    engine::Ref<engine::SceneObject> gone = second;
    fireAt(second->child(0)->transform().position());
    run(0.3);
    ASSERT_FALSE(gone);
    fireAt(at);
    run(0.7);
    // The collected reward left its entry empty, and the new one fills that entry instead of being
    // added at the end.
    ASSERT_TRUE(chimney.gBonusObjGenertated[2]);
    EXPECT_TRUE(engine::samePosition(BonusObjectHandler::of(*chimney.gBonusObjGenertated[2])->_targetPos,
                                     chimney.BonusValue[2]._GenerationPoint));
}

TEST_F(SAStreetPlay, TheDoorOpensLetsAManOutClosesAndOpensAgain) {
    auto& door = part<HotelHandler>("Door");
    auto yaw = [&] { return door.transform().localEulerAngles().y; };
    // Holds a Ref for every man seen so far. A man who has since gone keeps his entry, so the size
    // is the number let out and not the number present.
    std::vector<engine::Ref<engine::SceneObject>> men;
    auto noteMen = [&] {
        for (auto* m : live<TargetManSAHandler>())
            if (std::none_of(men.begin(), men.end(), [&](auto& r) { return r.get() == &m->object(); }))
                men.emplace_back(&m->object());
    };
    float widest = yaw();
    // 4 s from the start of opening the door starts closing, shuts within 1 s and opens again.
    for (int i = 0; i < static_cast<int>(std::lround(4.0 / kFrame)); ++i, noteMen()) {
        rt->frame(kFrame);
        widest = std::max(widest, yaw());
    }
    // The widest angle is compared, not the current one, because the door may already be closing
    // at the end of the loop.
    EXPECT_NEAR(widest, door.openAngle, 0.5f);
    EXPECT_EQ(men.size(), 1u) << "one man per opening";
    // Stops just short of the full second, when the door is nearly shut but not yet opening again.
    run(0.95);
    noteMen();
    // The index reads 2 while the door closes and 1 once it has opened again, as the second half
    // of the test shows.
    EXPECT_EQ(door.mDoorStateIndex, 2);
    EXPECT_NEAR(yaw(), door.closingAngle, 1.f) << "shut within 1 s";
    // These 4 s end 8.95 s after the start. The second opening began at about 5 s, so the door is
    // some 3.95 s into it and still wide open.
    for (int i = 0; i < static_cast<int>(std::lround(4.0 / kFrame)); ++i, noteMen()) rt->frame(kFrame);
    EXPECT_EQ(door.mDoorStateIndex, 1);
    EXPECT_NEAR(yaw(), door.openAngle, 0.5f);
    EXPECT_EQ(men.size(), 2u) << "the second opening lets the next man out";

    // A ball on the door scores through the physics.
    const int score = gm->_iScore;
    engine::Ref<engine::SceneObject> ball = fireAt(door.transform().position() + engine::Vec3{0, 1, 0});
    run(0.3);
    EXPECT_FALSE(ball);
    EXPECT_EQ(gm->_iScore, score + door.scoreToBeAdded);
}

TEST_F(SAStreetPlay, ALandedCoconutLeavesARewardThatABallCollects) {
    auto& zone = part<CocoTreeHandler>("HitZone1");
    engine::Ref<engine::SceneObject> ball = fireAt(zone.transform().position());
    // In 0.1 s the ball covers only about 2 m of the 3, so it must meet the zone well before its
    // middle. The short run also leaves the coconut in the air for the checks below.
    run(0.1);
    EXPECT_FALSE(ball);
    EXPECT_EQ(gm->CoconuthitStatus(), 1);
    std::vector<CocoTreeHandler*> nuts;
    for (auto* c : live<CocoTreeHandler>())
        if (c->_eCOCOTREETYPE == CocoTreeHandler::COCOTREETYPE::COCO) nuts.push_back(c);
    ASSERT_EQ(nuts.size(), 1u);
    // The possible rewards and the ground height are copied now, because the coconut is gone once
    // it has landed.
    const std::vector<BONUSAMOUNTTYPE> kinds = nuts[0]->_BonusAmouts;
    ASSERT_FALSE(nuts[0]->_cocoTargets.empty());
    const float ground = nuts[0]->_cocoTargets[0].position1ToReach.y;
    run(3.0);  // falls and lands
    for (auto* c : live<CocoTreeHandler>()) EXPECT_NE(c->_eCOCOTREETYPE, CocoTreeHandler::COCOTREETYPE::COCO);
    auto left = rewards();
    ASSERT_EQ(left.size(), 1u);
    engine::Ref<BonusObjectHandler> reward = left[0];
    const BONUSAMOUNTTYPE kind = reward->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end());
    EXPECT_NEAR(reward->transform().position().y, ground, 0.2f);
    EXPECT_TRUE(reward->_bRotateThis) << "it spins where it landed";
    // Far longer than the fall, to show that the reward does not run out by itself.
    run(15.0);
    ASSERT_TRUE(reward) << "a spinning reward waits to be collected";
    // Both numbers are taken before the shot, as the reward no longer exists after it.
    const int score = gm->_iScore, points = reward->_cBONUSPROPERTIES.scoreToBeUpdated;
    fireAt(reward->transform().position());
    run(0.3);
    EXPECT_FALSE(reward);
    EXPECT_EQ(gm->_iScore, score + points);
}

TEST_F(SAStreetPlay, ABombOnTheCloudBoardCountsEachBoardInReachOnceWithoutTheHitEffect) {
    auto& board = part<HotelHandler>("Cloud9Board3");
    ASSERT_EQ(board._objectsState, State::_scoringState);
    std::vector<HotelHandler*> boards;
    for (int i = 1; i <= 6; ++i) {
        boards.push_back(&part<HotelHandler>("Cloud9Board" + std::to_string(i)));
        // Every board is given a hit effect, so that finding none at the end shows the blast held
        // it back and not that there was none to play.
        boards.back()->ParticalForDestroying = {"SAHitSparkle"};
    }
    // Small enough that the blast cannot reach all six boards, which the check on knocked relies
    // on.
    power->mBomberRadius = 1.5f;
    // Set before the shot, because the ball acts as a bomb through the match's current power-up;
    // after the blast it reads NOTHING again.
    power->ePowerUpType = POWERUPTYPE::BOMB;
    engine::Ref<engine::SceneObject> ball = fireAt(board.transform().position());
    run(0.3);
    EXPECT_FALSE(ball);
    int knocked = 0;
    // The number in reach is taken from the boards' states instead of being fixed, and both
    // counters must then equal it.
    for (HotelHandler* b : boards) knocked += b->_objectsState == State::_destroyingstate ? 1 : 0;
    EXPECT_EQ(board._objectsState, State::_destroyingstate);
    EXPECT_LT(knocked, 6) << "only the boards in reach";
    // The blast and the contact behind it on the touched board count it once; each neighbour in reach once.
    EXPECT_EQ(gm->Cloud9hitStatus(), knocked);
    EXPECT_EQ(street->getComponent<SAStreetHandler>()->Cloud9CountStatus(), knocked);
    EXPECT_FALSE(board.getComponent<engine::Rigidbody>()->isKinematic()) << "knocked off the hotel";
    EXPECT_EQ(power->ePowerUpType, POWERUPTYPE::NOTHING);
    EXPECT_EQ(scene().find("SAHitSparkle"), nullptr) << "a blast leaves no hit effect on a board";
}

TEST_F(SAStreetPlay, LevelAndSecondaryBonusesFromTheCreatorAreCollectedByABall) {
    // Has to exist before the bonuses are created, or their release messages would not be caught.
    engine::LogCapture log(false);
    auto& spot = scene().createObject("Spot");
    // The two spots are 6 m apart across the street, so each ball can meet only one bonus.
    spot.transform().setPosition({-2, 4, 24});
    engine::SceneObject* level = creator->createBonusForLevel(spot.transform(), BONUSAMOUNTTYPE::_Add3Balls, 10);
    ASSERT_TRUE(level);
    auto& spot2 = scene().createObject("Spot2");
    spot2.transform().setPosition({4, 4, 24});
    engine::SceneObject* secondary = creator->createSecondaryBonusForLevel(
        spot2.transform(), BONUSAMOUNTTYPE::_Kites1, eSecondaryBonusAnimType::Rotating, 0, 90);
    ASSERT_TRUE(secondary);
    run(1.0);  // grown in
    // Taken just before the shots, so the difference of 3 comes from the collected balls reward
    // alone.
    const int balls = gm->CurrentLevelBallCountValue;
    engine::Ref<engine::SceneObject> a = level, b = secondary;
    fireAt({-2, 4, 24});
    fireAt({4, 4, 24});
    run(0.4);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(gm->CurrentLevelBallCountValue, balls + 3);
    // The two bonuses go to separate counts: the level one to the set's collectables, the kite to
    // the secondary elements and the kites.
    EXPECT_EQ(levels->PresentSetCollectablesHitted(), 1);
    EXPECT_EQ(levels->SecondaryElementsCount(), 1);
    EXPECT_EQ(gm->SecondaaryObjHitStatus(), 1);
    EXPECT_EQ(gm->KitesHitStatus(), 1);
    EXPECT_TRUE(log.contains("level bonus released: _Add3Balls at (-2, 4, 24) for 10 s"));
    EXPECT_TRUE(log.contains("secondary bonus released: _Kites1 at (4, 4, 24)"));
    EXPECT_TRUE(log.contains("bonus hit: _Add3Balls (LEVELBASED) for"));
    EXPECT_TRUE(log.contains("bonus hit: _Kites1 (SecondBonusObjects) for"));
}

}  // namespace
