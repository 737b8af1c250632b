// The West Indies street played with real balls through the physics: each family of objects is struck and the
// objective counter it moves, the chain or wave it drives and the rewards it lets out are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../bonus/bonus_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "game/streets/wi/arch_handler.h"
#include "game/streets/wi/cable_car_handler.h"
#include "game/streets/wi/cone_handler.h"
#include "game/streets/wi/orlando_handler.h"
#include "game/streets/wi/target_man_handler.h"
#include "game/streets/wi/van_handler.h"
#include "game/streets/wi/wi_street_handler.h"

using namespace game;
using bonus_test::BonusMatch;
using bonus_test::kFrame;
using State = ScoringObjectsUtiliser::ObjectsState;

namespace {

// heard() passes these strings to the audio log as they stand, so a change in their spacing or
// spelling would make the counts in the tests miss.
const char* kClockClip = "April 2-sfx-cricket-south africa -ball hiting on clock";
const char* kVanClip = "April 2- sfx- south africa-ball hit on van";
const char* kMenClip = "April 1-Cricket sfx-west indies & south africa-board men hit";
const char* kDomeClip = "April 2-sfx-cricket-south africa -ball hit & rotate side of sa";

// Each test starts with the street in place and a round begun. It then fires balls with strike(),
// moves time on with run(), and reads hit counters and score from gm, chain state from handler,
// and let-out tokens from rewards(). The tests are sensitive to time: strike() itself advances the
// game by its settle time, which adds to the explicit run() calls around it.
class WIStreetPlay : public BonusMatch {
protected:
    void SetUp() override {
        // The base goes first because gm and scene(), used right after, come from it.
        BonusMatch::SetUp();
        street = &scene().instantiate("WIStreet");
        gm->_instantiatedCountry = street;
        handler = street->getComponent<WiStreetHandler>();
        // The street runs briefly before the start event, so its components are already live when
        // GameStartTrigger fires. The single frame afterwards lets the effects of the event show
        // before a test looks.
        run(0.05);
        EventManager::GameStartTrigger();
        run(kFrame);
    }
    template <class T> T& part(const std::string& path) {
        // The path is taken from the street's root object, one name per level. The result refers
        // to a component in the live scene, so it must not be used once that object is gone.
        engine::SceneObject* o = street->find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<T>();
    }
    /// A struck ball fired straight down the street into `at` from 2 m in front.
    engine::Ref<engine::SceneObject> fireAt(engine::Vec3 at) { return &struckBall(at - engine::Vec3{0, 0, 2}, {0, 0, 20}); }
    /// Fires at `at`, lets the physics run and expects the ball to have ended on the object.
    void strike(engine::Vec3 at, double settle = 0.2) {
        // The ball covers its 2 m at 20 m/s in about 0.1 s, so the default settle of 0.2 s leaves
        // room for the contact and for the ball's removal. The Ref turns false when the ball's
        // object is destroyed, which is how the hit is proved.
        engine::Ref<engine::SceneObject> b = fireAt(at);
        run(settle);
        EXPECT_FALSE(b) << "the ball ends on the object";
    }
    /// Kinds of the street rewards (floating bonus objects) alive now, in creation order.
    std::multiset<BONUSAMOUNTTYPE> rewards() {
        // A multiset keeps duplicates, so a test can ask how many tokens of one kind are out, and
        // two sets compare equal whatever order the tokens came in.
        std::multiset<BONUSAMOUNTTYPE> out;
        for (BonusObjectHandler* b : live<BonusObjectHandler>())
            if (b->_eObjType == ObjType::_floating) out.insert(b->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE);
        return out;
    }
    bool glowing(ArchHandler& board, int lamp) {
        // A lamp has no on flag to read: it counts as lit when its material colour equals the
        // board's glow colour. Lamps are objects named by their number somewhere below the board.
        return board.object().findDeep(std::to_string(lamp))->getComponent<engine::MeshRenderer>()->material().color ==
               board._glowMaterial.color;
    }

    int heard(const std::string& clip) const { return audio->timesPlayed(clip); }

    engine::SceneObject* street = nullptr;
    WiStreetHandler* handler = nullptr;
};

TEST_F(WIStreetPlay, TheClockCountsEachHitSpinsAndDropsABiggerTokenFromTheThirdHit) {
    auto& clock = part<ArchHandler>("ClockTower/ClockHead");
    ASSERT_EQ(clock._eanimType, ArchHandler::animType::_tClock);
    const engine::Vec3 face = clock.transform().position();
    strike(face);
    EXPECT_EQ(gm->ClockhitStatus(), 1);
    EXPECT_EQ(heard(kClockClip), 1);
    EXPECT_EQ(clock._objectsState, State::_destroyingstate) << "spinning fast after the hit";
    // The score starts from nothing in this test, so the total after one hit is exactly one
    // scoreToBeAdded.
    EXPECT_EQ(gm->scoreStatus(), clock.scoreToBeAdded);
    EXPECT_EQ(rewards(), (std::multiset<BONUSAMOUNTTYPE>{BONUSAMOUNTTYPE::_500score}));
    run(2.0);
    EXPECT_EQ(clock._objectsState, State::_scoringState) << "wound down, standing still";
    EXPECT_FLOAT_EQ(clock._varToChange, 10.f);

    // With the first strike these make hits two and three. Hit two adds another 500 and hit three
    // the 10000, which gives the counts of 2 and 1 below.
    strike(face);
    strike(face);
    EXPECT_EQ(gm->ClockhitStatus(), 3);
    EXPECT_EQ(rewards().count(BONUSAMOUNTTYPE::_500score), 2u);
    EXPECT_EQ(rewards().count(BONUSAMOUNTTYPE::_10000score), 1u) << "a direct third hit always drops the 10000";

    // A blast on the clock from the fourth hit on: no clip, three balls or the 10000 token.
    std::set<BONUSAMOUNTTYPE> blastKinds;
    // Which of the two kinds a blast drops varies, so twelve blasts give both a chance to come up.
    // The check after the loop needs each to have appeared at least once, and nothing else.
    for (int i = 0; i < 12; ++i) {
        const std::multiset<BONUSAMOUNTTYPE> before = rewards();
        // The handler is called directly with BOMB, without a ball, so the blast path is tested
        // apart from the physics.
        clock.CollidedThis(clock.transform(), face, POWERUPTYPE::BOMB);
        run(0.05);
        std::multiset<BONUSAMOUNTTYPE> after = rewards();
        // Erasing through find() takes out one copy per earlier token, leaving just the new one.
        // From {500, 500, 10000, 10000} with {500, 500, 10000} before, one 10000 remains; erasing
        // by value would drop both. It relies on the earlier tokens still being alive after the
        // 0.05 s.
        for (BONUSAMOUNTTYPE k : before) after.erase(after.find(k));
        ASSERT_EQ(after.size(), 1u);
        blastKinds.insert(*after.begin());
    }
    EXPECT_EQ(blastKinds, (std::set<BONUSAMOUNTTYPE>{BONUSAMOUNTTYPE::_Add3Balls, BONUSAMOUNTTYPE::_10000score}));
    // The count still stands at the three struck balls, so none of the twelve blasts played the
    // clip.
    EXPECT_EQ(heard(kClockClip), 3);
}

TEST_F(WIStreetPlay, ALightBoardLightsALampPerHitGoesDarkOnTheSixthAndKeepsFourRewardSlots) {
    auto& board = part<ArchHandler>("Arch/Boards/LightBoard1");
    ASSERT_EQ(board._objectsState, State::_scoringState) << "the round's start ends the chase";
    // The lamps get a moment to go dark after the chase, so that the glow seen later comes from
    // hits alone.
    run(0.3);
    for (int lamp = 1; lamp <= 6; ++lamp) EXPECT_FALSE(glowing(board, lamp)) << lamp;
    const engine::Vec3 at = board.transform().position();
    for (int hit = 1; hit <= 6; ++hit) {
        SCOPED_TRACE(hit);
        strike(at);
        EXPECT_EQ(gm->ArchChainhitStatus(), hit);
        // After hit 3, lamps 1 to 3 glow and 4 to 6 are dark. After hit 6 the first condition
        // fails for every lamp, so the whole board must be dark.
        for (int lamp = 1; lamp <= 6; ++lamp) EXPECT_EQ(glowing(board, lamp), hit < 6 && lamp <= hit) << lamp;
        EXPECT_EQ(rewards().size(), static_cast<std::size_t>(hit)) << "each hit lets a reward out";
        const int filled = static_cast<int>(std::count_if(board.BonusObjectsGenerated.begin(), board.BonusObjectsGenerated.end(),
                                                          [](auto& r) { return static_cast<bool>(r); }));
        // Hits 1 to 4 fill 1 to 4 slots, hit 5 leaves 1 filled and hit 6 leaves 2. The total
        // checked above keeps growing, so restarting the slots does not remove the tokens already
        // let out.
        EXPECT_EQ(filled, hit <= 4 ? hit : hit - 4) << "the fifth reward starts the four slots again";
        run(1.2);  // out of the ball's way, at its slot
    }
    // The four slots hold their own points: the rewards of hits 1 to 4 fly to four different places.
    std::set<std::pair<float, float>> targets;
    for (BonusObjectHandler* b : live<BonusObjectHandler>())
        if (b->_eObjType == ObjType::_floating) targets.insert({b->_targetPos.x, b->_targetPos.y});
    // Six tokens with four distinct targets means those of hits 5 and 6 fly to places already
    // used.
    EXPECT_EQ(targets.size(), 4u);
}

TEST_F(WIStreetPlay, SixVanLightsBringAConeWhoseHitTurnsTheLightsBackOn) {
    std::vector<VanHandler*> lights;
    // The order is the first van's lights 1 to 3, then the second van's, so index i is also the
    // number of lights struck before this one.
    for (const char* van : {"GelatoVan", "GelatoVan2"})
        for (int i = 1; i <= 3; ++i) lights.push_back(&part<VanHandler>(std::string(van) + "/Light" + std::to_string(i)));
    std::vector<engine::Vec3> homes;
    // Home positions are saved before any strike because a struck light flies off. They serve both
    // as aiming points and as the places the lights must return to.
    for (VanHandler* l : lights) homes.push_back(l->transform().position());
    for (std::size_t i = 0; i < lights.size(); ++i) {
        SCOPED_TRACE(i);
        const int score = gm->scoreStatus();
        strike(homes[i]);
        EXPECT_EQ(gm->GellatoChainhitStatus(), static_cast<int>(i) + 1);
        // The gain grows with the running count: the first light gives 200, the third 600 and the
        // sixth 1200.
        EXPECT_EQ(gm->scoreStatus() - score, 200 * (static_cast<int>(i) + 1)) << "the third light scores 600";
        EXPECT_EQ(lights[i]->_objectsState, State::_destroyingstate) << "flying off the roof";
    }
    EXPECT_EQ(heard(kVanClip), 6);
    // Two counters are at work: the handler's chain count starts over at the sixth light, while
    // the objective count in gm keeps rising and reaches 7 with the cone.
    EXPECT_EQ(handler->_iVanCount, 0) << "the sixth light completes the chain";
    EXPECT_EQ(rewards(), (std::multiset<BONUSAMOUNTTYPE>{BONUSAMOUNTTYPE::_Add5Balls}));
    // ConeHandler is used for other kinds of object too, so the list is cut down to those marked
    // CONE before counting.
    auto cones = live<ConeHandler>();
    cones.erase(std::remove_if(cones.begin(), cones.end(), [](ConeHandler* c) { return c->_VanType != ConeHandler::VANTYPE::CONE; }),
                cones.end());
    ASSERT_EQ(cones.size(), 1u) << "the chain's cone";
    run(2.0);
    for (VanHandler* l : lights) EXPECT_FALSE(l->object().activeSelf()) << "gone 2 s after the hit";

    // The cone counts, lets two 1000 tokens out and every light comes back, rising into place.
    engine::Ref<engine::SceneObject> cone = &cones[0]->object();
    const int score = gm->scoreStatus();
    strike(cone->transform().position() + engine::Vec3{0, 0.6f, 0});
    EXPECT_EQ(gm->GellatoChainhitStatus(), 7);
    // The cone carries on the lights' scale as the seventh hit, so it is worth 1400.
    EXPECT_EQ(gm->scoreStatus() - score, 200 * 7);
    EXPECT_EQ(rewards().count(BONUSAMOUNTTYPE::_1000score), 2u);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        EXPECT_TRUE(lights[i]->object().activeSelf());
        // Only the strike's 0.2 s has gone by, so the lights are active again but must still be at
        // least 5 cm below their homes. This tells a rise from a jump straight into place.
        EXPECT_LT(lights[i]->transform().position().y, homes[i].y - 0.05f) << "back on, down in the roof";
    }
    // Together with the 0.2 s inside strike() this makes 0.65 s, just past the cone's 0.5 s.
    run(0.45);
    EXPECT_FALSE(cone) << "gone 0.5 s after the hit";
    run(2.0);
    for (std::size_t i = 0; i < lights.size(); ++i)
        EXPECT_TRUE(engine::samePosition(lights[i]->transform().position(), homes[i])) << "risen into place";
}

TEST_F(WIStreetPlay, BoardMenRiseInWavesAndCountOnlyOnceStanding) {
    run(1.6);  // the first wave comes 1.5 s after the street
    auto men = live<TargetManHandler>();
    // The group of men also has a TargetManHandler, with a non-zero _Index, so it is filtered out
    // to leave the single men of the wave.
    men.erase(std::remove_if(men.begin(), men.end(), [](TargetManHandler* m) { return m->_Index != 0; }), men.end());
    ASSERT_EQ(men.size(), 3u);
    TargetManHandler* rising = men[0];
    // Timed to catch the man halfway: high enough for a ball to reach his head, but not yet in the
    // state in which hits score.
    run(0.9);
    ASSERT_EQ(rising->_objectsState, State::_initialisedState);
    // Still on its way up, its head out of the ground: the clip plays, nothing counts.
    strike(rising->transform().position() + engine::Vec3{0, 2.4f, 0});
    EXPECT_EQ(heard(kMenClip), 1);
    EXPECT_EQ(gm->BillhitStatus(), 0);
    run(2.5);
    std::set<float> wave1;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(men[i]->_objectsState, State::_scoringState) << "standing";
        // Each man's place is noted while he stands, since he is gone by the time the next wave is
        // compared with this one.
        wave1.insert(men[i]->transform().position().x);
        const int score = gm->scoreStatus();
        strike(men[i]->transform().position() + engine::Vec3{0, 1.4f, 0});
        EXPECT_EQ(gm->BillhitStatus(), i + 1);
        // The gain is multiplied by the man's place in the wave: one, two, then three times
        // scoreToBeAdded. The earlier hit on the rising man must not have moved this on.
        EXPECT_EQ(gm->scoreStatus() - score, men[i]->scoreToBeAdded * (i + 1)) << "each man of a wave scores more";
        run(1.05);  // knocked over, then gone
    }
    EXPECT_TRUE(live<TargetManHandler>().size() == 1u) << "only the group is left";
    run(0.6);
    // The old pointers belong to men who have gone, so the list is read from the scene again.
    men = live<TargetManHandler>();
    men.erase(std::remove_if(men.begin(), men.end(), [](TargetManHandler* m) { return m->_Index != 0; }), men.end());
    ASSERT_EQ(men.size(), 3u) << "the next wave 0.5 s after the third man has gone";
    for (TargetManHandler* m : men) EXPECT_EQ(wave1.count(m->transform().position().x), 0u) << "on the other markers";
    // The wave's own count is back at 0 while the objective count in gm is kept.
    EXPECT_EQ(handler->_iManTargetCount, 0);
}

TEST_F(WIStreetPlay, ThreeTowersOfADomeGroupTurnInOrderAndPayOutOncePerPass) {
    auto& hit = part<OrlandoHandler>("DomesLeft/Tower1/Turn");
    // The index does not match the group's number: the left towers form dome group 1, yet carry an
    // _idoomindex other than 1.
    ASSERT_NE(hit._idoomindex, 1) << "the left group is dome group 1";
    std::vector<OrlandoHandler*> towers;
    // The order of this list is the order in which the towers turn, so towers[i] is the one
    // expected to move on hit i + 1.
    for (auto& r : handler->_gOrlandoHouseObjects1) towers.push_back(r->getComponent<OrlandoHandler>());
    const engine::Vec3 at = hit.transform().position() + engine::Vec3{0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same tower is struck all three times, which shows that the turn follows the group's
        // count and not the tower that was hit.
        strike(at);
        EXPECT_EQ(gm->Orlando1ChainhitStatus(), i + 1);
        EXPECT_TRUE(towers[i]->_bRotateTowerPart) << "the towers turn in order, whichever was struck";
    }
    EXPECT_EQ(gm->Orlando2ChainhitStatus(), 0);
    EXPECT_EQ(heard(kDomeClip), 3);
    EXPECT_EQ(rewards(), (std::multiset<BONUSAMOUNTTYPE>{BONUSAMOUNTTYPE::_5000score, BONUSAMOUNTTYPE::_10000score}));
    // Gives the third tower time to finish its turn. The absolute value below accepts a half turn
    // read as either 180 or -180 degrees.
    run(0.9);
    for (OrlandoHandler* t : towers) EXPECT_NEAR(std::fabs(t->transform().localEulerAngles().y), 180.f, 1.f) << "lit side out";
    // This hit comes 1.1 s after the third (0.2 s of settling and 0.9 s of waiting), so the pass
    // is still open. A longer wait above would put it into the next pass.
    strike(at);
    EXPECT_EQ(gm->Orlando1ChainhitStatus(), 4);
    EXPECT_TRUE(towers[2]->_bRotateTowerPart) << "a fourth hit within 1.5 s turns the third tower again";
    EXPECT_EQ(rewards().size(), 2u) << "and releases nothing";
    run(0.3);
    EXPECT_EQ(handler->orlando_count1, 0) << "the pass ends 1.5 s after the third";
    EXPECT_EQ(towers[0]->_objectsState, State::_destroyingstate);
    run(1.0);
    // The third tower is left out because the fourth hit gave it an extra turn.
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(towers[i]->transform().localEulerAngles().y, 0.f, 1.f) << "turned back";

    // Dome group 2 pays out three balls and a multiplier, from the next bonus round's points.
    auto& right = part<OrlandoHandler>("DomesRight/Tower2/Turn");
    for (int i = 0; i < 3; ++i) strike(right.transform().position() + engine::Vec3{0, 1, 0});
    EXPECT_EQ(gm->Orlando2ChainhitStatus(), 3);
    // Kinds are counted one by one here, not compared as a whole set, because tokens from the left
    // group may still be out.
    EXPECT_EQ(rewards().count(BONUSAMOUNTTYPE::_Add3Balls), 1u);
    EXPECT_EQ(rewards().count(BONUSAMOUNTTYPE::_ScoreMultiplier), 1u);
    EXPECT_EQ(handler->miOrlandoCount1, 1);
    // Already 1 straight after the third hit, so this count does not wait for the pass to end.
    EXPECT_EQ(handler->miOrlandoCount2, 1);
}

TEST_F(WIStreetPlay, TheCableCarShuttlesCountsHitsAndShowsItsTokenAtEachEnd) {
    auto& car = part<CableCarHandler>("CableWay/CableCar");
    // The cabin is a child of the car with a handler of its own, so it travels with the car but is
    // hit and scored separately.
    auto& cabin = part<CableCarHandler>("CableWay/CableCar/Cabin");
    BonusObjectHandler* token = BonusObjectHandler::of(*car.BonusChildObject);
    ASSERT_TRUE(token);
    const float z0 = car.transform().localPosition().z;
    run(1.0);
    EXPECT_NEAR(car.transform().localPosition().z - z0, car._fSpeedToMove * 1.0f, 0.05f) << "on its way along the cable";

    // The car keeps moving, so each aiming point is read just before its shot and not stored.
    strike(cabin.transform().position());
    strike(car.transform().position() + engine::Vec3{0, -0.6f, 0});
    EXPECT_EQ(gm->CablecarhitStatus(), 2) << "the cabin and the car both count";
    EXPECT_EQ(gm->scoreStatus(), cabin.scoreToBeAdded + car.scoreToBeAdded);

    const int score = gm->scoreStatus();
    strike(token->transform().position());
    EXPECT_EQ(gm->scoreStatus() - score, 1000);
    EXPECT_FALSE(token->object().activeSelf()) << "collected: hidden";
    // Waits for the rest of the way at the car's speed, plus a margin to turn round: 4 m left at 2
    // m/s would give 2.2 s.
    run((car._fMaxRange - car.transform().localPosition().z) / car._fSpeedToMove + 0.2);
    // For the car this state means the way back; it is not being removed.
    EXPECT_EQ(car._objectsState, State::_destroyingstate) << "at the far end it heads back";
    EXPECT_TRUE(token->object().activeSelf()) << "and shows its token again";
    const int again = gm->scoreStatus();
    // strike() still expects the ball to end here, so the token must keep its collision after
    // being collected, though the score stays put.
    strike(token->transform().position());
    EXPECT_EQ(gm->scoreStatus(), again) << "a collected token ends balls but scores no more";
}

}  // namespace
