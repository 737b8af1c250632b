// The India street as shipped, played with real balls through the physics: each object family takes a
// ball, moves its objective counter and drives its chain or reward (welcome gate, tiled gate, giant wheel,
// metro, hoarding and helicopter, food counter, pani-puri stall, swing boat), and a broken field of the
// street's data is refused with its file and place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../bonus/bonus_fixture.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/physics/rigidbody.h"
#include "game/streets/india/chopper_handler.h"
#include "game/streets/india/colombus_ride_handler.h"
#include "game/streets/india/counter_handler.h"
#include "game/streets/india/entrance1_handler.h"
#include "game/streets/india/entrance2_handler.h"
#include "game/streets/india/ferris_wheel.h"
#include "game/streets/india/hoarding_handler.h"
#include "game/streets/india/india_street_handler.h"
#include "game/streets/india/pani_poori_stall_handler.h"
#include "game/streets/india/train_handler.h"

using namespace game;
using bonus_test::BonusMatch;
using bonus_test::kFrame;
using State = ScoringObjectsUtiliser::ObjectsState;

namespace {

// Plays the whole India street with simulated balls and checks the counters, score, rewards and
// states they leave behind. SetUp builds the street on the bonus fixture's match, makes it the
// match's current street and starts the game. A test then finds a part by object name, fires at it
// with strike, which also plays 0.3 s, and reads the outcome from gm, handler and the objects
// still alive. Counts and rewards add up within a test, so the order of strikes matters. The data
// test at the end uses no match: it spoils a copy of the street's files and reads the asset
// checks' messages.
class IndiaStreetPlay : public BonusMatch {
protected:
    void SetUp() override {
        // Has to come first, because the scene and the match used below belong to the base
        // fixture.
        BonusMatch::SetUp();
        street = &scene().instantiate("IndiaStreet");
        gm->_instantiatedCountry = street;
        handler = street->getComponent<IndiaStreetHandler>();
        // Lets the freshly built street play a few frames before the start event is sent; the
        // single frame after the event lets the start take effect before a test looks.
        run(0.05);
        EventManager::GameStartTrigger();
        run(kFrame);
    }
    // The object must exist and carry a T. The expectation only reports a missing name and does
    // not stop the call, so a renamed template object has to be renamed in the tests too.
    template <class T> T& part(const std::string& name) {
        engine::SceneObject* o = street->findDeep(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<T>();
    }
    // Objects already marked for destruction are left out, so a count taken straight after a hit
    // does not include what that hit removed.
    template <class T> std::vector<T*> live() {
        std::vector<T*> out;
        for (T* c : scene().findComponents<T>())
            if (!c->object().destroyRequested()) out.push_back(c);
        return out;
    }
    /// The middle of the object's own collider (or of its first child's), where a ball is aimed.
    static engine::Vec3 middleOf(engine::SceneObject& o) {
        std::vector<engine::Collider*> cs;
        o.getComponentsInChildren<engine::Collider>(cs);
        // Triggers are skipped since the aim should be at something solid; the first solid
        // collider found decides, and later ones are ignored.
        for (engine::Collider* c : cs) {
            if (c->isTrigger) continue;
            engine::Vec3 lo, hi;
            c->bounds(lo, hi);
            return (lo + hi) * 0.5f;
        }
        // The failure is recorded but the call still returns a usable point, so the rest of the
        // test runs on.
        ADD_FAILURE() << o.name() << " has no collider";
        return o.transform().position();
    }
    /// A struck ball fired straight down the street into the middle of `o` (moved by `offset`) from 3 m in
    /// front; plays 0.3 s.
    void strike(engine::SceneObject& o, engine::Vec3 offset = {0, 0, 0}) {
        const engine::Vec3 at = middleOf(o) + offset;
        // At 20 m/s the 3 m take about 0.15 s, half of the time played. The ball is held by a Ref
        // because it reads as false once the object is destroyed, where a plain pointer would
        // dangle.
        engine::Ref<engine::SceneObject> ball = &struckBall(at - engine::Vec3{0, 0, 3}, {0, 0, 20});
        run(0.3);
        EXPECT_FALSE(ball) << "the ball ends on " << o.name();
    }
    /// Street rewards (floating bonus objects) alive now, by kind.
    std::vector<BONUSAMOUNTTYPE> rewards() {
        std::vector<BONUSAMOUNTTYPE> out;
        // The kinds keep the order in which the components are found; the helicopter test reads
        // the newest rewards from the end of this list.
        for (BonusObjectHandler* b : live<BonusObjectHandler>())
            if (b->_eObjType == ObjType::_floating) out.push_back(b->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE);
        return out;
    }

    engine::SceneObject* street = nullptr;
    IndiaStreetHandler* handler = nullptr;
};

TEST_F(IndiaStreetPlay, TheWelcomeGateCountsEachPartOnceAndTheThirdDropsTheSign) {
    EXPECT_EQ(gm->_LevelHudHandler._BallCountMesh.get(), handler->_BallText.get());
    const char* parts[] = {"Pillar1", "Arch", "Pillar2"};
    int score = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(parts[i]);
        auto& p = part<Entrance1Handler>(parts[i]);
        engine::Ref<engine::SceneObject> gone = &p.object();
        // Read before the strike, because a pillar, and p with it, is gone afterwards.
        score += p.scoreToBeAdded;
        strike(p.object());
        // The match and the street each keep a count of the gate's parts, and both must move
        // together: after the arch both read 2.
        EXPECT_EQ(gm->WelcomeHitStatus(), i + 1);
        EXPECT_EQ(handler->Entrace1CountStatus(), i + 1);
        EXPECT_EQ(gm->_iScore, score);
        // Index 1 is the arch, the one part that stays standing after its hit.
        if (i != 1) EXPECT_FALSE(gone) << "a pillar breaks away";
    }
    EXPECT_EQ(audio->timesPlayed("April 3 -sfx- india - brick hit"), 3);
    EXPECT_EQ(rewards().size(), 2u) << "the completed gate's two rewards";
    // The beam stays, already counted: another ball scores nothing and counts nothing.
    strike(part<Entrance1Handler>("Arch").object());
    EXPECT_EQ(gm->WelcomeHitStatus(), 3);
    EXPECT_EQ(gm->_iScore, score);
    // The sign falls away 0.7 s after the third part.
    EXPECT_TRUE(street->findDeep("Point001"));
    run(0.4);
    EXPECT_FALSE(street->findDeep("Point001"));
}

TEST_F(IndiaStreetPlay, TheEighthTileOfTheSecondGateReleasesTwoRewardsOnce) {
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        auto& tile = part<Entrance2Handler>("Tile" + std::to_string(i));
        strike(tile.object());
        EXPECT_EQ(tile._objectsState, State::_scoringState);
        EXPECT_EQ(rewards().size(), i < 8 ? 0u : 2u);
    }
    EXPECT_EQ(gm->_iScore, 0) << "tiles give no points";
    const auto kinds = rewards();
    // Looked up one by one, so the test does not depend on which of the two rewards is created
    // first.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), BONUSAMOUNTTYPE::_1000score), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), BONUSAMOUNTTYPE::_Add3Balls), kinds.end());
    // A ninth count (as if a tile counted again) releases nothing more.
    handler->Entrance2Status(handler->Entrance2Status() + 1);
    // Tile1 was already struck in the loop, so neither the raised count nor a repeated strike may
    // bring a third reward.
    strike(part<Entrance2Handler>("Tile1").object());
    EXPECT_EQ(rewards().size(), 2u);
}

TEST_F(IndiaStreetPlay, ADirectHitSpinsTheWheelUpAndItWindsDownABombDoesNot) {
    auto& wheel = part<FerrisWheel>("Wheel");
    // Kept so that the end of the test can check the return to exactly this speed.
    const float normal = wheel._fSpeedToRotate;
    // Through the trigger behind the wheel a ball ends without a hit.
    engine::Ref<engine::SceneObject> through = &struckBall(street->findDeep("BackStop")->transform().position(), {0, 0, 0});
    run(0.1);
    EXPECT_FALSE(through);
    EXPECT_EQ(gm->GaintWheelHitStatus(), 0);
    // Called directly, with the wheel's own transform in place of a ball's, so that the bomb kind
    // reaches the handler without any ball in flight.
    wheel.CollidedThis(wheel.transform(), wheel.transform().position(), POWERUPTYPE::BOMB);
    run(0.1);
    EXPECT_EQ(wheel._objectsState, State::_initialisedState) << "a bomb does not move the wheel";
    EXPECT_EQ(gm->GaintWheelHitStatus(), 0);

    // The disc is what the ball touches, while the count, score and spin belong to the wheel's
    // handler.
    strike(*street->findDeep("Disc"));
    EXPECT_EQ(gm->GaintWheelHitStatus(), 1);
    EXPECT_EQ(gm->_iScore, wheel.scoreToBeAdded);
    run(1.5);  // 10 degrees per second faster each step: 550 within 1.1 s
    EXPECT_EQ(wheel._objectsState, State::_destroyingstate);
    // The peak is already past, so the bound sits below 550: at half a degree a step it leaves
    // room for 100 slowing steps.
    EXPECT_GT(wheel._fSpeedToRotate, 500.f);
    // Reaching 550 by tens takes 55 steps, which in 1.1 s makes 0.02 s a step. Slowing from 550 by
    // halves takes at most 1100 steps, or 22 s, so 25 s are enough.
    run(25.0);  // half a degree per second slower each step
    EXPECT_EQ(wheel._objectsState, State::_initialisedState);
    EXPECT_FLOAT_EQ(wheel._fSpeedToRotate, normal);
}

TEST_F(IndiaStreetPlay, AHitTrainIsThrownOffCountsAndTheNextOneComes) {
    run(handler->mRandomFactor + 0.1);
    auto trains = live<TrainHandler>();
    // The rails carry a TrainHandler as well, so only handlers of the train type are kept; the
    // last check of this test counts both again.
    std::erase_if(trains, [](TrainHandler* t) { return t->eMetroType != TrainHandler::METROTYPE::METROTRAIN; });
    ASSERT_EQ(trains.size(), 1u) << "the first train comes mRandomFactor s after the start";
    TrainHandler& train = *trains[0];
    EXPECT_EQ(train._objectsState, State::_scoringState);
    const float yaw0 = train.transform().localEulerAngles().y;
    run(2.0);
    EXPECT_NE(train.transform().localEulerAngles().y, yaw0) << "it runs round the bend";
    engine::Ref<engine::SceneObject> gone = &train.object();
    // One car is struck, yet the handler on the train's root counts the hit and the train's body
    // is released.
    strike(*train.object().find("Car2"));
    EXPECT_EQ(gm->TrainHitStatus(), 1);
    EXPECT_EQ(train._objectsState, State::_initialisedState);
    EXPECT_FALSE(train.getComponent<engine::Rigidbody>()->isKinematic()) << "knocked off the track";
    EXPECT_EQ(audio->timesPlayed("April 4- sound efx-cricket -india-train hit"), 1);
    // The first train hit pays the first entry of the street's list of train rewards.
    EXPECT_EQ(rewards(), std::vector<BONUSAMOUNTTYPE>{handler->TrainBonus[0]});
    run(1.0);
    EXPECT_FALSE(gone) << "removed 1 s after the hit";
    // The next train needs the respawn time and then the random factor again; 0.1 s is margin.
    run(handler->mRespawnTimeForTrain + handler->mRandomFactor + 0.1);
    EXPECT_EQ(live<TrainHandler>().size(), 2u) << "the rails and the next train";
}

TEST_F(IndiaStreetPlay, ThreeTurnedHoardingBoxesBringTheHelicopterWhichDropsItsRewards) {
    auto& board = *street->find("hoarding/Board")->getComponent<Hoardinghandler>();
    // Lifts the aim 1.75 m over the board's middle, so the ball passes the boxes and the hit
    // belongs to the board.
    const engine::Vec3 aboveTheBoxes{0, 1.75f, 0};
    strike(board.object(), aboveTheBoxes);
    strike(board.object(), aboveTheBoxes);
    EXPECT_EQ(gm->HoardingHitStatus(), 1) << "the board counts once a round";
    const char* boxes[] = {"Object068", "Object069", "Object070"};
    for (int i = 0; i < 3; ++i) {
        auto& box = part<Hoardinghandler>(boxes[i]);
        strike(box.object());
        // The board has already given 1, so the three boxes bring the counter to 2, 3 and 4.
        EXPECT_EQ(gm->HoardingHitStatus(), 2 + i);
        EXPECT_EQ(box._objectsState, State::_scoringState);
        strike(box.object());  // turning: not counted again
        EXPECT_EQ(gm->HoardingHitStatus(), 2 + i);
        // The two strikes have played 0.6 s, so about 1.6 s have passed since the first was fired
        // and the half turn is complete.
        run(1.0);
        // The third box is left out because it completes the set: the street's count goes back to
        // 0 and the boxes turn on.
        if (i < 2) {
            EXPECT_FLOAT_EQ(box.turned(), 180.f) << "a half turn to its other face";
            EXPECT_EQ(handler->HoardingCountStatus(), i + 1);
        }
    }
    // Each of the helicopter's four objects carries a handler, so a second helicopter would make
    // this 8.
    ASSERT_EQ(live<ChopperHandler>().size(), 4u) << "one helicopter: parent, body and two rotors";
    EXPECT_EQ(handler->HoardingCountStatus(), 0);
    run(1.0);
    for (const char* name : boxes) {
        auto& box = part<Hoardinghandler>(name);
        EXPECT_EQ(box._objectsState, State::_initialisedState) << "turned on round, hittable again";
        EXPECT_FLOAT_EQ(box.turned(), 0.f);
    }

    ChopperHandler* parent = nullptr;
    for (ChopperHandler* c : live<ChopperHandler>())
        if (c->_ChopperType == ChopperHandler::CHOPPERTYPE::Parent) parent = c;
    ASSERT_TRUE(parent);
    // Flying to its drop point: extra balls, a multiplier and extra balls, 0.2 s apart, at its position.
    const std::size_t before = rewards().size();
    // Played frame by frame for at most 2400 frames and stopped at the first drop, so that the
    // position can be compared before the helicopter flies on.
    for (int i = 0; i < 60 * 40 && parent->mcounter == 0; ++i) rt->frame(kFrame);
    ASSERT_EQ(parent->mcounter, 1);
    EXPECT_LT(glm::distance(parent->transform().position(), parent->mvPositionToCreateBonus1), 0.2f);
    // Long enough for the drops due 0.2 s and 0.4 s after the first.
    run(0.5);
    EXPECT_EQ(parent->mcounter, 3);
    const auto kinds = rewards();
    ASSERT_EQ(kinds.size(), before + 3);
    EXPECT_EQ(std::vector<BONUSAMOUNTTYPE>(kinds.end() - 3, kinds.end()),
              (std::vector<BONUSAMOUNTTYPE>{BONUSAMOUNTTYPE::_Add5Balls, BONUSAMOUNTTYPE::_ScoreMultiplier,
                                            BONUSAMOUNTTYPE::_Add3Balls}));
    strike(*parent->object().find("Body"));
    EXPECT_EQ(gm->ChopperHitStatus(), 1);
    engine::Ref<engine::SceneObject> heli = &parent->object();
    run(60.0);
    EXPECT_FALSE(heli) << "gone at the end of its path";
}

TEST_F(IndiaStreetPlay, TheFoodCounterScoresAndSendsARewardUpForEveryHit) {
    auto& counter = part<CounterHandler>("FoodCounter");
    for (int i = 1; i <= 2; ++i) {
        strike(counter.object());
        EXPECT_EQ(rewards().size(), static_cast<std::size_t>(i));
        EXPECT_EQ(gm->_iScore, i * counter.scoreToBeAdded);
    }
}

TEST_F(IndiaStreetPlay, EveryThirdStallHitSendsUpTheStallsReward) {
    auto& stall = part<PaniPooriStallHandler>("PaniPooriStall");
    for (int i = 1; i <= 6; ++i) {
        strike(stall.object());
        EXPECT_EQ(gm->PaniPooriHitStatus(), i);
        // Integer division gives the expected number: hits 1 and 2 give 0, hits 3 to 5 give 1, hit
        // 6 gives 2.
        EXPECT_EQ(rewards().size(), static_cast<std::size_t>(i / 3)) << i;
    }
}

TEST_F(IndiaStreetPlay, SwingBoatPartsCountOnceAndEveryFourthSendsUpTheRidesReward) {
    for (int i = 1; i <= 5; ++i) {
        auto& p = part<ColombusRideHandler>("Part" + std::to_string(i));
        strike(p.object());
        EXPECT_EQ(gm->ColombusHitStatus(), i);
        EXPECT_EQ(p._objectsState, State::_scoringState);
        // Four parts make one reward, and the fifth starts a new group without adding another.
        EXPECT_EQ(rewards().size(), i < 4 ? 0u : 1u) << i;
    }
    strike(part<ColombusRideHandler>("Part1").object());
    EXPECT_EQ(gm->ColombusHitStatus(), 5) << "a part is hit once a round";
}

TEST(IndiaStreetData, ABrokenFieldNamesTheFileAndItsPlace) {
    // The street's own templates and clips in a folder of their own, with one field spoilt.
    namespace fs = std::filesystem;
    const fs::path assetsDir = fs::path(STREET_FIXTURES_DIR) / ".." / ".." / "assets";
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("street-indiacheck-" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "clips");
    fs::copy(assetsDir / "templates" / "streets" / "india", dir / "templates", fs::copy_options::recursive);
    // The clips are copied along so that references to them from the copied templates can still be
    // resolved.
    for (const auto& clip : fs::directory_iterator(assetsDir / "clips"))
        if (clip.path().filename().string().starts_with("India")) fs::copy(clip.path(), dir / "clips");
    const fs::path file = dir / "templates" / "IndiaStreet.json";
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces the first match only. ASSERT_NE leaves just the lambda, so a pattern that is not
    // found is reported and the test goes on with that field unspoilt.
    auto spoil = [&](const std::string& good, const std::string& bad) {
        ASSERT_NE(text.find(good), std::string::npos) << good;
        text.replace(text.find(good), good.size(), bad);
    };
    spoil("\"HoardingCountNeeded\": 3", "\"HoardingCountNeeded\": \"three\"");
    // One misspelt name is enough to make a required child count as missing.
    spoil("\"name\": \"ToRotation\"", "\"name\": \"ToRotatoin\"");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library opens the folder.
    std::ofstream(file) << text;
    engine::AssetLibrary assets(dir, dir / "content");
    std::string all;
    // A problem that already begins with its file is taken as it is; otherwise the file and the
    // place are put in front.
    for (auto& p : engine::AssetChecks::instance().runAll(assets))  // as asset-check writes them
        all += (p.problem.rfind(p.file, 0) == 0 ? p.problem : p.file + ": " + p.path + ": " + p.problem) + "\n";
    // Removed before the expectations, so the folder goes away even when they fail.
    fs::remove_all(dir);
    EXPECT_NE(all.find("IndiaStreet.json: /components/0/HoardingCountNeeded: expected a whole number"), std::string::npos)
        << all;
    EXPECT_NE(all.find("IndiaStreet.json: /children: missing: the street needs a child \"ToRotation\""), std::string::npos)
        << all;
}

}  // namespace
