// Bonus objects: what every kind grants by type, as one table; how each type lives and ends (floating,
// attached, level, power-up and secondary objects), across a pause; and the guards against repeated or late hits.
#include "tests/game/streets/bonus/bonus_fixture.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/physics/collision.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_loader.h"

using namespace game;
using namespace bonus_test;

namespace {

struct Counts {
    int balls, multiplier, parachute, dhol, kites, holi, secondary, bombStock, bombHits, splitStock, splitHits,
        collects, score;
    friend bool operator==(const Counts&, const Counts&) = default;
};

Counts read(const GameManager& g, const LevelsHandler& l) {
    return {g.CurrentLevelBallCountValue, g.ScoreMultiplier, g.ParachutehitCount, g.DholParachutehitCount,
            g.KitesHitCount, g.HoliHitCount, g.SecondaaryObjHitCount, g.miBombAvailableCountLevel, g.BombhitCount,
            g.miSplitterCountLevel, g.SplitterhitCount, l.mPresentSetCollectedIndex, g._iScore};
}

Counts minus(Counts a, const Counts& b) {
    a.balls -= b.balls, a.multiplier -= b.multiplier, a.parachute -= b.parachute, a.dhol -= b.dhol;
    a.kites -= b.kites, a.holi -= b.holi, a.secondary -= b.secondary, a.bombStock -= b.bombStock;
    a.bombHits -= b.bombHits, a.splitStock -= b.splitStock, a.splitHits -= b.splitHits;
    a.collects -= b.collects, a.score -= b.score;
    return a;
}

std::string describe(const Counts& c) {
    return "balls " + std::to_string(c.balls) + ", multiplier " + std::to_string(c.multiplier) + ", parachute " +
           std::to_string(c.parachute) + ", dhol " + std::to_string(c.dhol) + ", kites " + std::to_string(c.kites) +
           ", holi " + std::to_string(c.holi) + ", secondary " + std::to_string(c.secondary) + ", bomb " +
           std::to_string(c.bombStock) + "/" + std::to_string(c.bombHits) + ", splitter " +
           std::to_string(c.splitStock) + "/" + std::to_string(c.splitHits) + ", collects " +
           std::to_string(c.collects) + ", score " + std::to_string(c.score);
}

}  // namespace

// Every kind on a floating, level and secondary object, and the power-up objects: what one hit adds. The
// points of kind k are 10 × (k + 1); the multiplier kind is raised before its own points are added.
TEST_F(BonusMatch, EachKindGrantsByTypeAsOneTable) {
    using K = BONUSAMOUNTTYPE;
    struct Row { ObjType type; K kind; Counts want; };
    std::vector<Row> rows;
    for (ObjType type : {ObjType::_floating, ObjType::LEVELBASED, ObjType::SecondBonusObjects}) {
        for (int k = 0; k < kBonusAmountTypeCount; ++k) {
            const K kind = static_cast<K>(k);
            Counts c{};
            c.score = 10 * (k + 1);
            if (kind == K::_Add3Balls) c.balls = 3;
            if (kind == K::_Add5Balls) c.balls = 5;
            if (kind == K::_ScoreMultiplier) c.multiplier = 1, c.score *= 2;
            if (k >= 15 && k <= 18) c.parachute = 1;
            if (k >= 20 && k <= 22) c.holi = 1;
            if (k >= 23 && k <= 25) c.kites = 1;
            if (type == ObjType::LEVELBASED) c.collects = 1;
            if (type == ObjType::SecondBonusObjects) c.secondary = 1, c.dhol = kind == K::_DholParachute;
            rows.push_back({type, kind, c});
        }
    }
    rows.push_back({ObjType::POWERTYPEBOMB, K::_BombElement, Counts{0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 80}});
    rows.push_back({ObjType::POWERTYPESPLITTER, K::_SplitterElement, Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 90}});
    rows.push_back({ObjType::_attached, K::_Add5Balls, Counts{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 110}});

    auto& ball = scene().createObject("BallTest(Clone)");
    for (const Row& r : rows) {
        gm->ScoreMultiplier = 1;
        engine::Ref<BonusObjectHandler> h = bonus(r.type, r.kind, 10 * (static_cast<int>(r.kind) + 1));
        run(kFrame);  // started
        const Counts before = read(*gm, *levels);
        h->CollidedThis(ball.transform(), h->transform().position(), POWERUPTYPE::NOTHING);
        const Counts got = minus(read(*gm, *levels), before);
        EXPECT_EQ(got, r.want) << to_string(r.kind) << " as type " << static_cast<int>(r.type) << ": got "
                               << describe(got) << ", want " << describe(r.want);
        // Hit once: a second hit (a blast after the contact) adds nothing.
        h->CollidedThis(ball.transform(), h->transform().position(), POWERUPTYPE::BOMB);
        EXPECT_EQ(minus(read(*gm, *levels), before), r.want) << to_string(r.kind) << " counted twice";
        run(kFrame);
        if (r.type == ObjType::_attached) {
            EXPECT_FALSE(h->object().activeSelf()) << "an attached bonus is hidden";
            EXPECT_FALSE(!h);
            scene().destroy(*h->object().parent());
            run(kFrame);
        } else {
            EXPECT_TRUE(!h) << to_string(r.kind) << " stays after its hit";
        }
    }
}

TEST_F(BonusMatch, AnAttachedBonusShownAgainEndsBallsButScoresNoMore) {
    engine::Ref<BonusObjectHandler> h = bonus(ObjType::_attached, BONUSAMOUNTTYPE::_1000score, 1000, {0, 1, 8});
    run(kFrame);
    auto& ball = scene().createObject("BallTest(Clone)");
    h->CollidedThis(ball.transform(), {0, 1, 8}, POWERUPTYPE::NOTHING);
    EXPECT_EQ(gm->_iScore, 1000);
    run(kFrame);
    h->object().setActive(true);  // its owner shows it again
    engine::Collision c;
    c.object = &ball;
    c.contacts.push_back({});
    EXPECT_TRUE(h->ballContact(c));
    run(kFrame);
    EXPECT_EQ(gm->_iScore, 1000);
    EXPECT_EQ(scene().find("BallTest(Clone)"), nullptr) << "the ball still ends there";
}

TEST_F(BonusMatch, AHitAfterRemovalIsLoggedAndGrantsNothing) {
    engine::Ref<BonusObjectHandler> h = bonus(ObjType::_floating, BONUSAMOUNTTYPE::_Add5Balls, 500);
    run(kFrame);
    auto& ball = scene().createObject("BallTest(Clone)");
    h->Replay();  // its round ended in this frame; the object goes at the end of it
    engine::LogCapture log;
    h->CollidedThis(ball.transform(), {}, POWERUPTYPE::BOMB);
    EXPECT_EQ(gm->CurrentLevelBallCountValue, 0);
    EXPECT_EQ(gm->_iScore, 0);
    EXPECT_TRUE(log.contains("hit after removal"));
}

// A floating reward released at its target bobs for mLifeTime, blinks for _fdestroyingTime and goes; a pause
// in between does not shorten it.
TEST_F(BonusMatch, AFloatingRewardLivesThenBlinksThenGoesAcrossAPause) {
    engine::Ref<BonusObjectHandler> h = bonus(ObjType::_floating, BONUSAMOUNTTYPE::_500score, 500);
    h->mLifeTime = 1.0f;
    h->_fdestroyingTime = 0.5f;
    run(0.1);
    EXPECT_EQ(h->_objectsState, ScoringObjectsUtiliser::ObjectsState::_scoringState);
    EventManager::GamePauseTrigger();
    run(3.0);
    EventManager::GameResumeTrigger();
    run(0.7);
    ASSERT_FALSE(!h) << "the pause ate into its life";
    EXPECT_EQ(h->_objectsState, ScoringObjectsUtiliser::ObjectsState::_scoringState);
    run(0.5);
    ASSERT_FALSE(!h);
    EXPECT_EQ(h->_objectsState, ScoringObjectsUtiliser::ObjectsState::_destroyingstate);
    run(0.6);
    EXPECT_TRUE(!h);
}

// A released reward flies to its target before it starts its life (speed 0); one set spinning stays put.
TEST_F(BonusMatch, AFloatingRewardFliesToItsTargetUnlessItSpins) {
    engine::Ref<BonusObjectHandler> h = bonus(ObjType::_floating, BONUSAMOUNTTYPE::_1000score, 1000, {0, 3, 20});
    h->_targetPos = {0, 6, 20};
    engine::Ref<BonusObjectHandler> spin = bonus(ObjType::_floating, BONUSAMOUNTTYPE::_1000score, 1000, {4, 3, 20});
    spin->_targetPos = {4, 6, 20};
    spin->setSpeed(1);
    run(1.0);
    EXPECT_EQ(h->_objectsState, ScoringObjectsUtiliser::ObjectsState::_scoringState);
    EXPECT_NEAR(h->transform().position().y, 6.f, 0.6f);
    EXPECT_EQ(spin->_objectsState, ScoringObjectsUtiliser::ObjectsState::_initialisedState);
    EXPECT_FLOAT_EQ(spin->transform().position().y, 3.f);
}

// A level bonus with life 10 lives 8.5 s and blinks 1.5 s; a splitter one lasts the whole 10 s and goes 0.1 s
// later; both grow in from nothing to the outer object's size first.
TEST_F(BonusMatch, LevelAndPowerUpBonusLifetimes) {
    engine::Ref<BonusObjectHandler> level = bonus(ObjType::LEVELBASED, BONUSAMOUNTTYPE::_100score, 100);
    level->setLifeTime(10);
    engine::Ref<BonusObjectHandler> split = bonus(ObjType::POWERTYPESPLITTER, BONUSAMOUNTTYPE::_SplitterElement, 0);
    split->setLifeTime(10);
    run(kFrame);
    EXPECT_LT(level->object().parent()->transform().localScale().x, 0.1f) << "it grows in from nothing";
    run(1.0);
    EXPECT_FLOAT_EQ(level->object().parent()->transform().localScale().x, 1.f);
    EXPECT_EQ(level->_objectsState, ScoringObjectsUtiliser::ObjectsState::_scoringState);
    run(7.35);  // 8.4 s
    EXPECT_FALSE(level->DestroyingTimer.isTimerRunning);
    run(0.2);  // 8.6 s
    EXPECT_TRUE(level->DestroyingTimer.isTimerRunning) << "blinking should have started";
    run(1.3);  // 9.9 s
    EXPECT_FALSE(!level);
    run(0.15);  // 10.05 s
    EXPECT_TRUE(!level);
    EXPECT_FALSE(!split);
    run(0.15);  // 10.2 s
    EXPECT_TRUE(!split);
}

TEST_F(BonusMatch, SecondaryMotions) {
    engine::Ref<BonusObjectHandler> up = bonus(ObjType::SecondBonusObjects, BONUSAMOUNTTYPE::_Kites1, 100, {0, 2, 20});
    up->prepareSecondaryBonus(BONUSAMOUNTTYPE::_Kites1, nullptr, eSecondaryBonusAnimType::MovingUp, 2, 4);
    engine::Ref<BonusObjectHandler> turn = bonus(ObjType::SecondBonusObjects, BONUSAMOUNTTYPE::_LaternIndia1, 100, {3, 2, 20});
    turn->prepareSecondaryBonus(BONUSAMOUNTTYPE::_LaternIndia1, nullptr, eSecondaryBonusAnimType::Rotating, 0, 90);
    run(0.3);
    EXPECT_EQ(levels->SecondaryElementsCount(), 2) << "each secondary object counts itself when created";
    EXPECT_GT(up->transform().position().y, 2.5f);
    run(0.4);
    EXPECT_TRUE(!up) << "a rising secondary bonus goes at its height";
    EXPECT_EQ(gm->KitesHitCount, 0) << "and counts nothing";
    EXPECT_EQ(gm->SecondaaryObjHitCount, 0);
    EXPECT_FALSE(!turn);
    EXPECT_GT(turn->transform().eulerAngles().y, 30.f);
}

// Unknown kind names in a template are refused when it loads.
TEST(BonusData, AnUnknownKindInATemplateIsALoadError) {
    game::EventManager::clearAll();
    engine::Runtime rt(engine::RuntimeConfig{});
    auto& o = rt.scene().createObject("Probe");
    auto& h = o.addComponent<BonusObjectHandler>();
    nlohmann::json data = {{"_cBONUSPROPERTIES", {{"_eBONUSAMOUNTTYPE", "_Kites9"}}}};
    engine::LoadContext ctx;
    EXPECT_THROW(engine::SceneLoader::readComponent(h, data, "bonus.json:/components/0", ctx), engine::LoadError);
    data = {{"_cBONUSPROPERTIES", {{"_eBONUSAMOUNTTYPE", "_Kites3"}}}};
    engine::SceneLoader::readComponent(h, data, "bonus.json:/components/0", ctx);
    EXPECT_EQ(h._cBONUSPROPERTIES._eBONUSAMOUNTTYPE, BONUSAMOUNTTYPE::_Kites3);
    game::EventManager::clearAll();
}
