// The effect components: shattering into named triangle pieces, pulling particles back, explosion flashes
// named by frame that dim their light, timed removals with follow-ups, spinning swirls, and every effect
// template of the game gone (with everything it made) 10 s after it appears.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/audio/sound_manager.h"
#include "game/effects/bg_destroy_script.h"
#include "game/effects/explosion.h"
#include "game/effects/handle_particles.h"
#include "game/effects/rotate.h"
#include "game/effects/self_destroy.h"
#include "game/effects/split_mesh_into_triangles.h"

using namespace game;

namespace {

// Each test builds its own Runtime from a default config, so objects, timers and frame counts
// start afresh, and time moves on only when the test calls seconds() or rt.frame().
struct EffectsTest : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    engine::Scene& scene() { return rt.scene(); }
    // Time is turned into whole frames of 1/60 s, rounded to the nearest: 0.25 s runs 15 frames
    // and 1.0/60 runs one. Without the added 0.5, a product that lands just under a whole number
    // would lose a frame in the cast.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) rt.frame(1.0 / 60);
    }
    /// A mesh of `n` triangles in one strip of vertices.
    static std::shared_ptr<engine::Mesh> triangles(int n) {
        // No vertex is shared between triangles: triangle i owns vertices 3i to 3i + 2, so
        // triangle 5 uses 15, 16 and 17 and spans x from 5 to 6.
        auto m = std::make_shared<engine::Mesh>("Strip");
        std::vector<engine::Vec3> v;
        std::vector<int> t;
        for (int i = 0; i < n; ++i) {
            const float x = static_cast<float>(i);
            v.insert(v.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}});
            t.insert(t.end(), {3 * i, 3 * i + 1, 3 * i + 2});
        }
        // The normals are worked out from positions and indices, so they come after both.
        m->setVertices(v);
        m->setTriangles(t);
        m->recalculateNormals();
        return m;
    }
};

// The names show that one triangle in five becomes a piece, named by its index in the source mesh:
// 20 triangles give 0, 5, 10 and 15.
TEST_F(EffectsTest, AMeshOfTwentyTrianglesBreaksIntoFourFlyingPiecesAndGoes) {
    engine::SceneObject& rock = scene().createObject("Rock");
    rock.transform().setPosition({1, 2, 3});
    rock.addComponent<engine::MeshRenderer>().setMesh(triangles(20));
    // The Ref turns false once its object is gone, which lets the test ask about the rock after
    // its removal; the plain reference must not be touched by then.
    engine::Ref<engine::SceneObject> alive = &rock;
    rock.addComponent<SplitMeshIntoTriangles>();
    seconds(0.1);
    for (const char* name : {"Triangle 0", "Triangle 5", "Triangle 10", "Triangle 15"}) {
        engine::SceneObject* piece = scene().find(name);
        ASSERT_TRUE(piece) << name;
        const auto* r = piece->getComponent<engine::MeshRenderer>();
        ASSERT_TRUE(r && r->drawnMesh());
        // A piece has its own small mesh numbered from 0, so piece 15 does not keep indices 45 to
        // 47. The second triple is the same triangle wound the other way, which keeps it visible
        // from behind.
        EXPECT_EQ(r->drawnMesh()->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0})) << "shows from both sides";
        EXPECT_NE(piece->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(piece->transform().localScale(), (engine::Vec3{0.6f, 0.6f, 1.f}));
    }
    // Triangle 1 would exist if each triangle flew off by itself, and Triangle 20 if the loop ran
    // one step past the end.
    EXPECT_EQ(scene().find("Triangle 1"), nullptr);
    EXPECT_EQ(scene().find("Triangle 20"), nullptr);
    EXPECT_FALSE(rock.getComponent<engine::MeshRenderer>()->enabled()) << "the whole mesh hides at once";
    // This makes 0.9 s since the component was added: past the rock's 0.8 s but short of the
    // pieces' shortest life of 1 s. The next wait ends at 2.7 s, when the first and last pieces
    // must be gone.
    seconds(0.8);
    EXPECT_FALSE(alive) << "the object goes 0.8 s after breaking";
    EXPECT_NE(scene().find("Triangle 0"), nullptr) << "pieces live at least 1 s";
    seconds(1.8);
    EXPECT_EQ(scene().find("Triangle 0"), nullptr);
    EXPECT_EQ(scene().find("Triangle 15"), nullptr);
}

// The pull point is the object's place, (0, 2, 0). From (3, 0, 0) the particle gets to (2, 1, 0)
// after 1 s, each axis moving by itself rather than along the straight line. After 2.5 s y has
// reached 2 and must stay there without overshooting.
TEST_F(EffectsTest, ParticlesArePulledBackOneUnitASecondOnEachAxis) {
    engine::SceneObject& fx = scene().createObject("Gather");
    fx.transform().setPosition({0, 2, 0});
    auto& ps = fx.addComponent<engine::ParticleSystem>();
    // With no emission and no gravity, the single particle placed by hand is moved by the pull
    // alone.
    ps.playOnAwake = false;
    ps.emissionRate = 0;
    ps.gravity = 0;
    fx.addComponent<HandleParticles>();
    seconds(1.0 / 60);
    ps.emit(1);
    ps.editParticles()[0].position = {3, 0, 0};
    ps.editParticles()[0].velocity = {0, 0, 0};
    // The particle has to outlive the 2.5 s of the test, or at(0) would find nothing.
    ps.editParticles()[0].lifetime = 10;
    seconds(1);
    const engine::Vec3 p = ps.particles().at(0).position;
    EXPECT_NEAR(p.x, 2.f, 1e-3f);
    EXPECT_NEAR(p.y, 1.f, 1e-3f);
    EXPECT_NEAR(p.z, 0.f, 1e-6f);
    seconds(1.5);
    EXPECT_NEAR(ps.particles().at(0).position.y, 2.f, 1e-6f) << "stops at the pull point";
}

TEST_F(EffectsTest, ExplosionsAreNamedByFrameDimTheirLightAndGoAfterFiveSeconds) {
    // Running 30 frames first moves the frame counter off zero, so a name built from a fixed 0
    // would not pass.
    seconds(0.5);
    engine::SceneObject& fx = scene().createObject("Blast");
    auto& light = scene().createObject("ExploLight", &fx).addComponent<engine::Light>();
    light.setRange(14);
    auto& ex = fx.addComponent<Explosion2>();
    // No frame runs between adding the component and this check, so the name must be set during
    // addComponent.
    EXPECT_EQ(fx.name(), "FxExplo" + std::to_string(rt.context().time.frameCount()));
    EXPECT_EQ(ex.FxName, fx.name());
    engine::Ref<engine::SceneObject> alive = &fx;
    seconds(1);
    // The range falls by 6.5 a second. The tolerance allows for one frame more or less, about
    // 0.11. After 3 s an unclamped range would be 14 - 19.5 = -5.5, hence the check for exactly 0
    // below.
    EXPECT_NEAR(light.range(), 14 - 6.5f, 0.15f);
    seconds(2);
    EXPECT_FLOAT_EQ(light.range(), 0.f) << "never below nothing";
    seconds(1.9);
    EXPECT_TRUE(alive);
    seconds(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(EffectsTest, TimedRemovalsAndTheFollowUpEffect) {
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&)> attach;
        double life;
    };
    // AutoDestroy and Explosion are tested with their default lives, the other two with a delay
    // set here.
    const Case cases[] = {
        {"AutoDestroy", [](engine::SceneObject& o) { o.addComponent<AutoDestroy>(); }, 0.5},
        {"AutoDestruct1", [](engine::SceneObject& o) { o.addComponent<AutoDestruct1>().duration = 1.5f; }, 1.5},
        {"Destroy", [](engine::SceneObject& o) { o.addComponent<Destroy>()._fDelay = 2; }, 2.0},
        {"Explosion", [](engine::SceneObject& o) { o.addComponent<Explosion>(); }, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& o = scene().createObject(c.what);
        c.attach(o);
        engine::Ref<engine::SceneObject> alive = &o;
        // The removal is bracketed by 0.1 s on either side: a life of 2 s must still hold at 1.9 s
        // and be over at 2.1 s.
        seconds(c.life - 0.1);
        EXPECT_TRUE(alive);
        seconds(0.2);
        EXPECT_FALSE(alive);
    }
    engine::SceneObject& o = scene().createObject("Spark");
    o.transform().setPosition({4, 5, 6});
    o.transform().setEulerAngles({0, 90, 0});
    auto& d = o.addComponent<Destroy>();
    // The follow-up is due at 0.25 s, before the object itself goes at 0.5 s. The checks at 0.2 s
    // and 0.3 s stand on either side of it.
    d._fDelay = 0.5f;
    d.mEffect = {"BombExplosion"};
    d._fObjectInstantiateDelay = 0.25f;
    seconds(0.2);
    // The search covers the whole scene, so it relies on the cases above leaving no Explosion2
    // behind.
    EXPECT_EQ(scene().findComponent<Explosion2>(), nullptr);
    seconds(0.1);
    Explosion2* follow = scene().findComponent<Explosion2>();
    ASSERT_TRUE(follow);
    EXPECT_EQ(follow->transform().position(), (engine::Vec3{4, 5, 6}));
}

TEST_F(EffectsTest, ASwirlSpinsSpreadsItsTrailsGrowsThemThenShrinksThem) {
    for (bool everyFrame : {true, false}) {
        SCOPED_TRACE(everyFrame ? "Rotate" : "RotationSwirl");
        engine::SceneObject& fx = scene().createObject("Swirl");
        engine::TrailRenderer* trails[2];
        const char* names[2] = {"TRAIL1", "TRAIL2"};
        for (int i = 0; i < 2; ++i) {
            trails[i] = &scene().createObject(names[i], &fx).addComponent<engine::TrailRenderer>();
            trails[i]->startWidth = trails[i]->endWidth = trails[i]->time = 0.1f;
        }
        // Both kinds are set up through a Rotate reference, which works because RotationSwirl
        // derives from Rotate.
        Rotate& r = everyFrame ? fx.addComponent<Rotate>() : fx.addComponent<RotationSwirl>();
        r._fRadiusSpeed = 0.01f;
        r._fTrailSpeed = 0.001f;
        r._FinishSpeed = 3;
        r._fDestroyDelay = 3;
        engine::Ref<engine::SceneObject> alive = &fx;
        seconds(0.25);
        // After 0.25 s the turn is -45°, which carries the up vector to z = sin(-45°), about
        // -0.707. One frame turns 3° and shifts z by about 0.037, so the tolerance of 0.02 also
        // notices a frame too many or too few.
        const engine::Vec3 turned = fx.transform().localRotation() * engine::Vec3{0, 1, 0};
        EXPECT_NEAR(turned.z, -std::sin(glm::radians(45.f)), 0.02f) << "−180° a second about x";
        const float y1 = fx.find("TRAIL1")->transform().localPosition().y;
        // Rotate moves the trail outwards each frame: 15 frames of 0.01 give 0.15. RotationSwirl
        // steps far less often and has moved by about one step. The second trail mirrors the
        // first.
        EXPECT_NEAR(y1, everyFrame ? 0.15f : 0.01f, 0.011f);
        EXPECT_FLOAT_EQ(fx.find("TRAIL2")->transform().localPosition().y, -y1);
        EXPECT_GT(trails[0]->startWidth, 0.1f + 0.01f);
        const float grown = trails[1]->time;
        // At 2.25 s of a 3 s life the shrinking has run for 1.25 s, and the trail time must be
        // below 30% of what it was at 0.25 s. The last wait ends at 3.15 s, past the removal.
        seconds(2);
        EXPECT_LT(trails[1]->time, grown * 0.3f) << "the last 2 s shrink the trails";
        seconds(0.9);
        EXPECT_FALSE(alive);
    }
}

TEST_F(EffectsTest, TheLoadingCoverHolderRegistersItselfAndMakesCovers) {
    // The instance is static and outlives a test's Runtime, so this also needs earlier tests to
    // have left it empty.
    EXPECT_FALSE(BGDestroyScript::_mInstance);
    auto& holder = scene().createObject("BG").addComponent<BGDestroyScript>();
    seconds(1.0 / 60);
    ASSERT_EQ(BGDestroyScript::_mInstance.get(), &holder);
    engine::SceneObject* cover = BGDestroyScript::_mInstance->ShowLoadingBG();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->name(), "LoadingCover");
    // With no cover template set, the call gives null, so callers must check the result.
    holder.mLoadingCover = {};
    EXPECT_EQ(holder.ShowLoadingBG(), nullptr);
    scene().destroy(holder.object());
    seconds(1.0 / 60);
    EXPECT_FALSE(BGDestroyScript::_mInstance) << "a removed holder is no longer the instance";
}

// Every effect template: made alone in an empty scene, it and everything it makes are gone 10 s later.
TEST_F(EffectsTest, EveryEffectTemplateRemovesItselfWithinTenSeconds) {
    SoundManager::Instance(scene());  // made on first use: it belongs to the scene, not to an effect
    seconds(0.1);
    // The count is taken once for all templates, so an object left by one name also fails the
    // names after it.
    const std::size_t before = scene().objectCount();
    for (const char* name : {"BombExplosion", "BonusAppear", "BonusCollectSparkle", "SplitterBurst", "BallHitSparks",
                             "SwirlFx", "ConfettiBurst", "StarBurst", "CoinBurst", "CoinFlyIn"}) {
        SCOPED_TRACE(name);
        scene().instantiate(name, {0, 1, 10}, engine::Quat{1, 0, 0, 0});
        seconds(10);
        EXPECT_EQ(scene().objectCount(), before) << "objects left behind";
    }
}

}  // namespace
