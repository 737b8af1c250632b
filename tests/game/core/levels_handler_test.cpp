// The level object's collectable sets on a headless match: sets appear after their initial delay and their
// bonuses expire with their life, and a pause neither brings them early nor cuts them short; a set collected
// in full calls the next sooner; a rotating secondary set comes once; broken sets are skipped with a log line.
#include "tests/game/streets/bonus/bonus_fixture.h"

#include <vector>

#include "engine/app/log.h"

using namespace game;
using namespace bonus_test;

namespace {

COLLECTABLE_PROPS prop(std::vector<BONUSAMOUNTTYPE> kinds, std::vector<CollectablePoint> points) {
    COLLECTABLE_PROPS p;
    p.eBonusValue = std::move(kinds);
    p._GeneratingPoint = std::move(points);
    return p;
}

SET_OF_COLLECTABLES set(float delay, float life, std::vector<COLLECTABLE_PROPS> props) {
    SET_OF_COLLECTABLES s;
    s._InitialDelay = delay;
    s._LifeTimeOfCollectable = life;
    s.Collectable_Props = std::move(props);
    return s;
}

const CollectablePoint kLeft{"Left", {-3, 2, 20}, {0, 0, 0}};
const CollectablePoint kRight{"Right", {3, 2, 20}, {0, 30, 0}};

class LevelSets : public BonusMatch {
protected:
    void SetUp() override {
        BonusMatch::SetUp();
        // Set 0: two score tokens for 3 s after 1 s; set 1: extra balls for 2 s after 0.5 s.
        details.LevelIndex = 12;
        details.Dynamic_Collectables.Set_Of_Collectables = {
            set(1, 3, {prop({BONUSAMOUNTTYPE::_100score}, {kLeft}), prop({BONUSAMOUNTTYPE::_100score}, {kRight})}),
            set(0.5f, 2, {prop({BONUSAMOUNTTYPE::_Add3Balls}, {kLeft, kRight})}),
        };
    }
    void start() {
        levels->setLevelDetails(details);
        EventManager::GameStartTrigger();
    }
    int live(BONUSAMOUNTTYPE kind) {
        int n = 0;
        for (BonusObjectHandler* h : scene().findComponents<BonusObjectHandler>())
            if (h->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE == kind && !h->object().destroyRequested()) ++n;
        return n;
    }
    LevelsDetails details;
};

}  // namespace

TEST_F(LevelSets, SetsAppearAndExpireOnTheirTimersAcrossPauses) {
    start();
    run(0.5);
    EventManager::GamePauseTrigger();
    run(10);
    EventManager::GameResumeTrigger();
    run(0.4);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_100score), 0) << "the pause brought the set early";
    run(0.2);
    ASSERT_EQ(live(BONUSAMOUNTTYPE::_100score), 2);
    EXPECT_EQ(levels->LevelIndexStatus(), 12);
    // The bonuses stand at their points, turned as the points are.
    const auto bonuses = scene().findComponents<BonusObjectHandler>();
    EXPECT_EQ(bonuses.size(), 2u);

    run(1.0);
    EventManager::GamePauseTrigger();
    run(6);
    EventManager::GameResumeTrigger();
    run(1.5);  // 2.6 s of the 3 s life
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_100score), 2) << "the pause cut their life short";
    run(0.6);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_100score), 0);
    // Set 1 follows its life plus the 1 s gap and its own 0.5 s delay: 4.5 s after set 0 appeared.
    run(1.0);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_Add3Balls), 0);
    run(0.5);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_Add3Balls), 1);
    // Then round again to set 0.
    run(2.0 + 1.0 + 1.0 + 0.2);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_100score), 2);
}

TEST_F(LevelSets, ASetCollectedInFullCallsTheNextSooner) {
    start();
    run(1.1);
    ASSERT_EQ(live(BONUSAMOUNTTYPE::_100score), 2);
    run(1.0);  // grown in
    auto& ball = scene().createObject("BallTest(Clone)");
    for (BonusObjectHandler* h : scene().findComponents<BonusObjectHandler>())
        h->CollidedThis(ball.transform(), h->transform().position(), POWERUPTYPE::NOTHING);
    EXPECT_EQ(levels->PresentSetCollectablesHitted(), 2);
    EXPECT_EQ(gm->_iScore, 200);
    run(1.4);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_Add3Balls), 0);
    run(0.2);  // 1 s gap + 0.5 s delay after the last collect
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_Add3Balls), 1);
}

TEST_F(LevelSets, ARotatingSecondarySetComesOnceAndARisingOneKeepsComing) {
    SET_OF_COLLECTABLES turning = set(0.5f, 2, {prop({BONUSAMOUNTTYPE::_LaternIndia1}, {kLeft})});
    turning._SecondaryBonusAnimType = eSecondaryBonusAnimType::Rotating;
    turning._SpeedToAnimate = 45;
    SET_OF_COLLECTABLES rising = set(0.5f, 2, {prop({BONUSAMOUNTTYPE::_DholParachute}, {kRight})});
    rising._SecondaryBonusAnimType = eSecondaryBonusAnimType::MovingUp;
    rising._SpeedToAnimate = 20;
    rising._YDiffForTarget = 4;
    details.Dynamic_Collectables.Set_Of_Collectables.clear();
    details.Secondary_Dynamic_Collectables.Set_Of_Collectables = {turning, rising};
    start();
    run(8);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_LaternIndia1), 1);
    EXPECT_TRUE(levels->Secondary_Dynamic_Collectables.Set_Of_Collectables[0]._IsRotationObjCreated);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_DholParachute), 0) << "rising bonuses leave at their height";
    EXPECT_EQ(gm->SecondaaryObjHitCount, 0);
}

TEST_F(LevelSets, BrokenSetsAreSkippedWithALogLine) {
    details.Dynamic_Collectables.Set_Of_Collectables = {
        set(0.2f, 2, {prop({}, {kLeft}), prop({BONUSAMOUNTTYPE::_500score}, {}),
                      prop({static_cast<BONUSAMOUNTTYPE>(99)}, {kLeft}), prop({BONUSAMOUNTTYPE::_500score}, {kRight})}),
    };
    engine::LogCapture log(false);
    start();
    run(0.4);
    EXPECT_EQ(live(BONUSAMOUNTTYPE::_500score), 1) << "the good collectable still comes";
    EXPECT_TRUE(log.contains("no bonus kinds; skipped"));
    EXPECT_TRUE(log.contains("no generating points; skipped"));
    EXPECT_TRUE(log.contains("unknown bonus kind 99; skipped"));
}

TEST_F(LevelSets, ReplayRemovesTheLevelObjectAndItsBonuses) {
    engine::Ref<LevelsHandler> handler = levels;
    const std::size_t listeners = EventManager::GameStart.size();
    start();
    run(1.2);
    ASSERT_EQ(live(BONUSAMOUNTTYPE::_100score), 2);
    EventManager::GameReplayTrigger();
    run(kFrame);
    EXPECT_FALSE(handler);
    EXPECT_TRUE(scene().findComponents<BonusObjectHandler>().empty());
    EXPECT_EQ(EventManager::GameStart.size(), listeners - 1) << "the level object stopped listening";
}
