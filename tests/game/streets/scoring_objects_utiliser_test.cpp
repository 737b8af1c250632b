// The scoring-object contract on real physics: a ball ends at its first touch and scores once even when it
// touches two colliders of a guarded object in one step (and a blast plus a direct hit in one step count
// once), other bodies are ignored, and with a power-up current the contact ends the ball without a hit.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "game/streets/scoring_objects_utiliser.h"
#include "street_fixture.h"

using namespace game;
using street_test::StreetMatch;

namespace {

// A member with a step guard, as the guarded street objects have.
struct GuardedTarget : ScoringObjectsUtiliser {
    bool mbISHitted = false;
    int hits = 0;
    void start() override { fillCommonReferences(); }
    void onCollisionEnter(const engine::Collision& c) override { ballContact(c); }
    void CollidedThis(engine::Transform&, engine::Vec3 at, POWERUPTYPE) override {
        if (!beginStepGuard(mbISHitted)) return;
        ++hits;
        showScore(scoreToBeAdded, at);
    }
};

class ScoringProtocol : public StreetMatch {
protected:
    GuardedTarget& target() {
        auto& o = scene().createObject("Target");
        o.transform().setPosition({0, 1, 10});
        // Two colliders side by side: a ball arriving on the seam touches both in the same step.
        auto& left = o.addComponent<engine::BoxCollider>();
        left.center = {-0.5f, 0, 0};
        auto& right = o.addComponent<engine::BoxCollider>();
        right.center = {0.5f, 0, 0};
        auto& t = o.addComponent<GuardedTarget>();
        t.scoreToBeAdded = 150;
        return t;
    }
};

TEST_F(ScoringProtocol, ABallOnTheSeamOfTwoCollidersEndsAndScoresOnce) {
    GuardedTarget& t = target();
    engine::Ref<engine::SceneObject> b = &ball({0, 1, 8}, {0, 0, 20});
    run(0.3);
    EXPECT_FALSE(b);
    EXPECT_EQ(t.hits, 1);
    EXPECT_EQ(gm->scoreStatus(), 150);
    std::string text;
    EXPECT_EQ(scoreTexts(&text), 1);
    EXPECT_EQ(text, "150");
}

TEST_F(ScoringProtocol, ABlastAndADirectHitInOneStepCountOnceAndTheGuardClearsAfterTheStep) {
    GuardedTarget& t = target();
    run(0.05);
    engine::SceneObject& b = ball({0, 5, 0});
    t.CollidedThis(b.transform(), {0, 1, 10}, POWERUPTYPE::BOMB);
    t.CollidedThis(b.transform(), {0, 1, 10}, POWERUPTYPE::NOTHING);
    EXPECT_EQ(t.hits, 1);
    run(0.05);
    t.CollidedThis(b.transform(), {0, 1, 10}, POWERUPTYPE::NOTHING);
    EXPECT_EQ(t.hits, 2);
}

TEST_F(ScoringProtocol, OtherBodiesNeverScoreAndAreNotEnded) {
    GuardedTarget& t = target();
    engine::Ref<engine::SceneObject> bowler = &ball({0, 1, 8}, {0, 0, 20}, "Bowler");
    engine::Ref<engine::SceneObject> ballTemplate = &ball({-0.5f, 1, 12}, {0, 0, -20}, "BallTest");
    run(0.3);
    EXPECT_TRUE(bowler);
    EXPECT_TRUE(ballTemplate);
    EXPECT_EQ(t.hits, 0);
    EXPECT_EQ(gm->scoreStatus(), 0);
}

TEST_F(ScoringProtocol, WithAPowerUpCurrentTheContactEndsTheBallWithoutAHit) {
    GuardedTarget& t = target();
    gm->SetPowerUpType(POWERUPTYPE::SPLITTER);
    engine::Ref<engine::SceneObject> b = &ball({0, 1, 8}, {0, 0, 20});
    run(0.3);
    EXPECT_FALSE(b);
    EXPECT_EQ(t.hits, 0);
    EXPECT_EQ(gm->scoreStatus(), 0);
}

}  // namespace
