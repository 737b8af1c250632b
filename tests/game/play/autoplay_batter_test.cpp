// The autoplay batsman on a running match: it swipes through the touch input at each ball, strikes nearly
// every one, aims at scoring objects it can see (preferring the ones the objective names), arms a bomb ball
// when the objective asks for one, plays the same way again with the same seed, and is the only player even
// when a scene carries a second one.
#include "batting_fixture.h"

#include <algorithm>
#include <vector>

#include "game/play/autoplay_batter.h"
#include "game/streets/scoring_objects_utiliser.h"

using namespace batting_test;

namespace {

struct Outcome {
    int struck = 0;
    std::vector<std::string> aimedAt;  // the target object under the marker after each swipe
};

}  // namespace

class AutoplayBatting : public Batting {
protected:
    void addTarget(const char* name, engine::Vec3 at) {
        box(name, at, {2.f, 2.f, 0.4f}).addComponent<game::ScoringObjectsUtiliser>();
    }
    /// Plays `balls` deliveries with the autoplay batsman and reports what happened.
    Outcome play(int balls) {
        rt->context().options.autoplay = true;
        addTarget("Left", {-9, 1, 26});
        addTarget("Middle", {-3, 3, 30});
        addTarget("Right", {3, 0, 24});
        box("Wall", {-3, 4, 40}, {40, 10, 1});  // seen but scores nothing: never aimed at
        startMatch();
        EXPECT_TRUE(batsman()->getComponent<game::AutoplayBatter>()->isActiveAndEnabled());
        Outcome out;
        for (int b = 0; b < balls; ++b) {
            engine::Ref<engine::SceneObject> ball = waitForBall();
            if (!ball) break;
            for (int i = 0; i < 120 && ball && gm->BallToHit.get() != ball.get(); ++i) rt->frame(kFrame);
            if (ball && gm->BallToHit.get() == ball.get()) ++out.struck;
            const engine::Vec3 m = marker->transform().position();
            std::string under = "-";
            for (const char* n : {"Left", "Middle", "Right", "Wall"}) {
                engine::SceneObject* t = rt->scene().find(n);
                engine::Vec3 lo, hi;
                t->getComponent<engine::BoxCollider>()->bounds(lo, hi);
                if (glm::all(glm::greaterThanEqual(m, lo - 0.01f)) && glm::all(glm::lessThanEqual(m, hi + 0.01f))) under = n;
            }
            out.aimedAt.push_back(under);
            run(2.5);
        }
        return out;
    }
};

TEST_F(AutoplayBatting, StrikesTheBallsTowardsTheScoringObjectsItSees) {
    const Outcome first = play(5);
    ASSERT_EQ(first.aimedAt.size(), 5u);
    EXPECT_GE(first.struck, 4);
    for (const std::string& t : first.aimedAt) EXPECT_TRUE(t == "Left" || t == "Middle" || t == "Right") << t;

    // The same seed plays the same innings.
    SetUp();
    const Outcome again = play(5);
    EXPECT_EQ(again.aimedAt, first.aimedAt);
    EXPECT_EQ(again.struck, first.struck);
}

TEST_F(AutoplayBatting, ArmsABombWhenTheObjectiveAsksForOne) {
    rt->context().options.autoplay = true;
    game::LevelsDetails& l = host->catalogue()._LevelsDetails[0];
    l.eLevelTypeTarget = game::eLevelType::BombAndScoreBased;
    l.BombToAchieveLevel = 1;
    l.BombPowerUp = 2;
    addTarget("Middle", {-3, 3, 30});
    startMatch();
    ASSERT_TRUE(waitForBall());
    EXPECT_EQ(gm->BombhitCount, 1);
    EXPECT_EQ(gm->BombAvailableLevel(), 1);
    EXPECT_EQ(gm->SetPowerUpType(), game::POWERUPTYPE::BOMB);
    // The part is reached: the next balls go plain.
    run(5);
    ASSERT_TRUE(waitForBall());
    EXPECT_EQ(gm->BombhitCount, 1);
    EXPECT_EQ(gm->BombAvailableLevel(), 1);
}

TEST_F(AutoplayBatting, ASecondPlayerInTheSceneStaysIdle) {
    rt->context().options.autoplay = true;
    auto& extra = rt->scene().createObject("ExtraPlayer").addComponent<game::AutoplayBatter>();
    addTarget("Middle", {-3, 3, 30});
    startMatch();
    auto* own = batsman()->getComponent<game::AutoplayBatter>();
    EXPECT_NE(own->isActiveAndEnabled(), extra.isActiveAndEnabled());
    int struck = 0;
    for (int b = 0; b < 3; ++b) {
        engine::Ref<engine::SceneObject> ball = waitForBall();
        if (!ball) break;
        for (int i = 0; i < 120 && ball && gm->BallToHit.get() != ball.get(); ++i) rt->frame(kFrame);
        if (ball && gm->BallToHit.get() == ball.get()) ++struck;
        run(2.5);
    }
    EXPECT_GE(struck, 2);
}

TEST_F(AutoplayBatting, OnTheIndiaStreetItWantsOnlyWhatTheCounterReads) {
    // A welcome-gate level: the gate's standing parts count; the tiled second gate and the plinths do not,
    // and a part already broken counts no more.
    rt->context().options.autoplay = true;
    game::LevelsDetails& l = host->catalogue()._LevelsDetails[0];
    l.eLevelTypeTarget = game::eLevelType::WelcomeBoardBased;
    l.WelcomeBoardToachieveLevel = 3;
    engine::SceneObject& street = rt->scene().instantiate("IndiaStreet");
    gm->_instantiatedCountry = &street;
    startMatch();
    auto* autoplay = batsman()->getComponent<game::AutoplayBatter>();
    ASSERT_TRUE(autoplay);
    auto wanted = [&] {
        std::vector<std::string> names;
        for (const auto& t : autoplay->visibleTargets())
            if (t.wanted) names.push_back(t.object->name());
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(wanted(), (std::vector<std::string>{"Arch", "Pillar1", "Pillar2"}));
    auto* arch = street.findDeep("Arch")->getComponent<game::ScoringObjectsUtiliser>();
    arch->_objectsState = game::ScoringObjectsUtiliser::ObjectsState::_destroyingstate;  // broken
    EXPECT_EQ(wanted(), (std::vector<std::string>{"Pillar1", "Pillar2"}));
}
