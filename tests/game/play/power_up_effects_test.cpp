// The two power-up effects: the orbiting sparkles that mark a bomb or splitter collectable coming into play
// (spin-up, pulse, spin-down, gone after their life), and the cannon's travelling blast, whose explosion and
// smoke copies swell along the way until it arrives and removes itself.
#include "../streets/bonus/bonus_fixture.h"

#include "engine/render/particle_system.h"
#include "game/play/cannon_throw.h"
#include "game/play/power_up.h"

using namespace game;
using bonus_test::BonusMatch;
using bonus_test::kFrame;

namespace {

// Counts particle systems that sit on a root object of the given name. A system on a child is left
// out even when its root has that name, so an effect with several nested systems is not counted
// more than once for them. Objects already marked for destruction do not count.
int liveNamed(engine::Scene& s, const std::string& name) {
    int n = 0;
    for (engine::ParticleSystem* ps : s.findComponents<engine::ParticleSystem>(true)) {
        engine::SceneObject* root = &ps->object();
        while (root->parent()) root = root->parent();
        if (root->name() == name && !root->destroyRequested() && root == &ps->object()) ++n;
    }
    return n;
}

}  // namespace

TEST_F(BonusMatch, PowerUpSparklesSpinUpPulseSpinDownAndGo) {
    engine::SceneObject& fx = scene().instantiate("PowerUpSparkles", {1, 2, 20}, engine::Quat{1, 0, 0, 0});
    auto* p = fx.getComponent<PowerUp>();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->_bScale);
    const double life = p->_fDestroyTime;
    ASSERT_GE(life, 2.5);
    // The radius shrinks by 1 per second, so a start below 1 is needed for it to reach zero and
    // turn round within the first second, as checked further down.
    ASSERT_LT(p->_fRadius, 1.f);
    // The reference becomes empty when the object is destroyed, whereas p would dangle; it is
    // tested before p is read again late in the effect's life.
    engine::Ref<engine::SceneObject> alive = &fx;
    run(kFrame);
    ASSERT_TRUE(p->moOne && p->moTwo);
    EXPECT_FLOAT_EQ(p->mfRadius, p->_fRadius - static_cast<float>(kFrame)) << "the pulse starts inwards";
    auto* star = p->moOne->find("ShinyStar")->getComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(star->startLifetime.x, p->_fDestroyTime);
    EXPECT_FLOAT_EQ(star->startLifetime.y, p->_fDestroyTime);
    run(1.0);
    EXPECT_FLOAT_EQ(p->mfSpeed, p->_fSpeed) << "full spin after the first second";
    // The radius shrank to nothing at 1 per second and is growing back.
    EXPECT_TRUE(p->mbIncrease);
    // After 1 + kFrame seconds, _fRadius of them went into shrinking to zero and the rest into
    // growing. A start of 0.6 would give about 0.4 plus one frame. The tolerance covers the turn
    // falling between two frames.
    EXPECT_NEAR(p->mfRadius, 1.0 + kFrame - p->_fRadius, 0.02);
    EXPECT_NEAR(p->moOne->transform().localPosition().x, p->mfRadius, 1e-5f);
    EXPECT_NEAR(p->moTwo->transform().localPosition().x, -p->mfRadius, 1e-5f);
    // This brings the total to life - 0.1 seconds, just before the end; the 0.2 that follow carry
    // it past.
    run(life - 1.0 - kFrame - 0.1);
    ASSERT_TRUE(alive);
    EXPECT_LT(p->mfSpeed, p->_fSpeed) << "winding down over the last two seconds";
    run(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(BonusMatch, PowerUpCollectablesArriveInSparklesOtherKindsInTheirOwnBurst) {
    auto& spot = scene().createObject("Spot");
    spot.transform().setPosition({-2, 4, 24});
    creator->setEnabled(true);
    for (BONUSAMOUNTTYPE k : {BONUSAMOUNTTYPE::_BombElement, BONUSAMOUNTTYPE::_SplitterElement}) {
        ASSERT_TRUE(creator->createBonusForLevel(spot.transform(), k, 9));
    }
    ASSERT_TRUE(creator->createBonusForLevel(spot.transform(), BONUSAMOUNTTYPE::_1000score, 9));
    run(kFrame);
    // Three collectables were made, but only the bomb and the splitter bring a PowerUp; the score
    // one must not add a third.
    EXPECT_EQ(scene().findComponents<PowerUp>().size(), 2u);
}

TEST_F(BonusMatch, ACannonBlastTravelsSwellingAndIsGoneOnArrival) {
    auto& o = scene().createObject("FireTrail");
    // The object is inactive while the fields are set, because the destination is worked out from
    // them on activation: {0, 1, 10} plus the direction {0, 2, 0} gives {0, 3, 10}.
    o.setActive(false);
    o.transform().setPosition({0, 1, 10});
    auto& c = o.addComponent<CannonThrow>();
    c._oEffect1 = {"CannonBlast"};
    c._oEffect2 = {"CannonSmoke"};
    c._v3Direction = {0, 2, 0};
    c._fSpeed = 6;
    c._fSmokeDX = 0.03f;
    c._fFireExplosionDX = 0.02f;
    engine::Ref<engine::SceneObject> trail = &o;
    o.setActive(true);
    EXPECT_TRUE(engine::samePosition(c.mv3Pos, {0, 3, 10}));
    rt->frame(kFrame);
    // The sizes are recorded after the first frame because growth starts with the second copy:
    // each later frame adds _fFireExplosionDX or _fSmokeDX.
    const float size0 = c.mfFireExplosionSize, smoke0 = c.mfSmokeSize;
    ASSERT_GT(size0, 0.f) << "the first copy keeps the template's values";
    EXPECT_NEAR(o.transform().position().y, 1.f + 6.f * static_cast<float>(kFrame), 1e-4f);
    rt->frame(kFrame);
    EXPECT_NEAR(c.mfFireExplosionSize, size0 + 0.02f, 1e-5f);
    EXPECT_NEAR(c.mfSmokeSize, smoke0 + 0.03f, 1e-5f);
    EXPECT_EQ(liveNamed(scene(), "CannonSmoke"), 2);
    // 2 units at 6 per second: about 20 frames, one blast and one puff each.
    int frames = 2;
    // Two frames have already run, so the count starts at 2. The limit of 40 ends the loop if the
    // blast never arrives. Once trail is empty, o and c refer to destroyed objects and must not be
    // used.
    for (; frames < 40 && trail; ++frames) rt->frame(kFrame);
    EXPECT_FALSE(trail);
    EXPECT_NEAR(frames, 2.0 / 6.0 / kFrame + 1, 2);
    // The blasts are counted by the name of the object that carries the system, wherever it sits
    // in the hierarchy; liveNamed would accept only roots.
    const int blasts = [&] {
        int n = 0;
        for (auto* ps : scene().findComponents<engine::ParticleSystem>(true))
            if (ps->object().name() == "fireExplosion" && !ps->object().destroyRequested()) ++n;
        return n;
    }();
    // The blasts made along the way outlive the trail that made them, one per frame with two
    // frames of slack; only the wait that follows lets them clear.
    EXPECT_GE(blasts, frames - 2);
    run(1.5);
    int left = 0;
    for (auto* ps : scene().findComponents<engine::ParticleSystem>(true))
        if (!ps->object().destroyRequested() && (ps->object().name() == "fireExplosion" || ps->object().name() == "CannonSmoke")) ++left;
    EXPECT_EQ(left, 0) << "every copy clears itself away";
}
