// The bomb and splitter balls in play, on real physics: a struck bomb that touches one object hits every
// scoring object in reach once (a guarded object, touched and blasted, still counts one hit; an object with
// two colliders in reach is hit once) and shows its explosion; a splitter becomes three balls that score on
// their own.
#include "tests/game/streets/bonus/bonus_fixture.h"

#include "engine/app/log.h"
#include "game/effects/explosion.h"
#include "game/play/ball_script_test.h"

using namespace game;
using namespace bonus_test;

engine::SceneObject& BonusMatch::struckBall(engine::Vec3 at, engine::Vec3 velocity) {
    engine::SceneObject& ball = scene().instantiate("BallTest", at, engine::Quat{1, 0, 0, 0});
    ball.setName("BallTest(Clone)");
    auto* script = ball.getComponent<BallScriptTest>();
    script->_bReflet = false;  // past the pitch: in free flight
    script->_bHitted = true;
    auto* rb = ball.getComponent<engine::Rigidbody>();
    rb->setKinematic(false);
    rb->setVelocity(velocity);
    return ball;
}

namespace {
constexpr const char* kBlast = "April 1-Cricket sfx- west indies- blast";

int heardCount(const engine::AudioDeviceNull& audio, const std::string& clip) {
    int n = 0;
    for (const auto& h : audio.heard())
        if (h.clip == clip) ++n;
    return n;
}
}  // namespace

TEST_F(BonusMatch, AStruckBombHitsEveryObjectInReachOnce) {
    power->mBomberRadius = 4;
    power->BomBDestroyParticle = {"BombExplosion"};
    power->mStrBombSound = kBlast;
    CountingTarget& touched = target("Touched", {0, 1, 10});
    touched.guarded = true;
    CountingTarget& side = target("Side", {2.5f, 1, 10});
    // Two colliders of one object in reach: its own and a child's on the same body.
    CountingTarget& compound = target("Compound", {-2.5f, 1, 10});
    compound.guarded = true;
    compound.object().addComponent<engine::Rigidbody>().setKinematic(true);
    auto& part = scene().createObject("Part", &compound.object());
    part.transform().setLocalPosition({0, 1, 0});
    part.addComponent<engine::BoxCollider>();
    CountingTarget& far = target("Far", {20, 1, 10});
    engine::Ref<BonusObjectHandler> balls = bonus(ObjType::_floating, BONUSAMOUNTTYPE::_Add3Balls, 300, {0, 3.5f, 10});
    run(kFrame);

    power->ePowerUpType = POWERUPTYPE::BOMB;
    struckBall({0, 1.1f, 8}, {0, 0, 12});
    run(0.5);

    EXPECT_EQ(touched.hits, 1) << "blast and contact in one step count once";
    EXPECT_EQ(touched.calls, 2);
    EXPECT_EQ(touched.lastPowerUp, POWERUPTYPE::NOTHING) << "the blast scored, so the contact follows";
    EXPECT_EQ(side.hits, 1);
    EXPECT_EQ(side.lastPowerUp, POWERUPTYPE::BOMB);
    EXPECT_EQ(compound.calls, 1) << "one object, however many colliders are in reach";
    EXPECT_EQ(far.calls, 0);
    EXPECT_FALSE(balls) << "a blast collects a bonus like a direct hit";
    EXPECT_EQ(gm->CurrentLevelBallCountValue, 3);
    EXPECT_EQ(gm->_iScore, 3 * 100 + 300);
    EXPECT_EQ(power->ePowerUpType, POWERUPTYPE::NOTHING);
    EXPECT_EQ(scene().find("BallTest(Clone)"), nullptr);
    EXPECT_NE(scene().findComponent<Explosion2>(), nullptr) << "the explosion is shown";
    EXPECT_EQ(heardCount(*audio, kBlast), 1);
}

TEST_F(BonusMatch, AnUnstruckBombHitsButShowsNoExplosion) {
    power->BomBDestroyParticle = {"BombExplosion"};
    power->mStrBombSound = kBlast;
    CountingTarget& near = target("Near", {-4.5f, 0.8f, 6});
    run(kFrame);
    engine::SceneObject& ball = scene().instantiate("BallTest", {-4.5f, 0.8f, 5}, engine::Quat{1, 0, 0, 0});
    ball.setName("BallTest(Clone)");
    run(kFrame);
    power->ePowerUpType = POWERUPTYPE::BOMB;
    power->BOMBPOWERHITTED(ball.transform());
    run(kFrame);
    EXPECT_EQ(near.hits, 1);
    EXPECT_EQ(scene().findComponent<Explosion2>(), nullptr);
    EXPECT_EQ(heardCount(*audio, kBlast), 0);
}

// A blast that comes after the round has ended (its last frame, the street on its way out) changes nothing.
TEST_F(BonusMatch, ABlastAfterTheRoundEndedHitsNothing) {
    CountingTarget& near = target("Near", {0, 1, 10});
    run(kFrame);
    engine::SceneObject& ball = struckBall({0, 1, 9}, {0, 0, 0});
    run(kFrame);
    gm->_eGameStatesType = eGameStates::GameRoundOff;
    const int score = gm->_iScore;
    engine::LogCapture log(false);
    power->ePowerUpType = POWERUPTYPE::BOMB;
    power->BOMBPOWERHITTED(ball.transform());
    run(kFrame);
    EXPECT_EQ(near.calls, 0);
    EXPECT_EQ(gm->_iScore, score);
    EXPECT_TRUE(log.contains("after the round ended"));
    EXPECT_EQ(scene().find("BallTest(Clone)"), nullptr);
}

TEST_F(BonusMatch, ASplitterBecomesThreeBallsThatScoreOnTheirOwn) {
    power->BallTemplate = {"BallTest"};
    power->SplitterParticle = {"SplitterBurst"};
    CountingTarget* boards[3];
    for (int i = 0; i < 3; ++i) {
        auto& t = scene().createObject("Target" + std::to_string(i));
        t.transform().setPosition({0, 1, 16});
        power->TargetsToHit.emplace_back(&t);
        auto& board = scene().createObject("Board" + std::to_string(i), &t);
        board.addComponent<engine::BoxCollider>().size = {0.9f, 0.9f, 0.4f};
        boards[i] = &board.addComponent<CountingTarget>();
    }
    run(kFrame);
    engine::SceneObject& ball = scene().instantiate("BallTest", {-0.5f, 0.6f, 6}, engine::Quat{1, 0, 0, 0});
    ball.setName("BallTest(Clone)");
    run(kFrame);
    power->SPLITTERPOWER(ball.transform(), nullptr);
    // Targets 1 and 2 sit one or two units from target 0 in x and y, on either side.
    const engine::Vec3 t0 = power->TargetsToHit[0]->transform().position();
    const engine::Vec3 d1 = power->TargetsToHit[1]->transform().position() - t0;
    const engine::Vec3 d2 = t0 - power->TargetsToHit[2]->transform().position();
    for (engine::Vec3 d : {d1, d2}) {
        EXPECT_TRUE(d.x == 1 || d.x == 2) << d.x;
        EXPECT_TRUE(d.y == 1 || d.y == 2) << d.y;
    }
    run(1.5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(boards[i]->hits, 1) << "target " << i;
    EXPECT_EQ(gm->_iScore, 300);
    EXPECT_EQ(gm->_BallThrownCount, 1) << "the copies are not bowled balls";
    EXPECT_EQ(scene().find("BallTest(Clone)"), nullptr);
}
