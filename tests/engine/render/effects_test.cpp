// Particles and trails simulate headless: emission rate, bursts, lifetimes, one-shot end and clean-up,
// trail points laid by distance and dropped by age.
#include <gtest/gtest.h>

#include "engine/app/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

using namespace engine;

// Half a second at 60 per second gives 30 particles and the burst adds 25. Lifetimes of 10 s mean
// none dies in that time. The tolerance of 2 allows for rounding in the rate but not for a burst
// that failed to fire by the last frame.
TEST(ParticleSystemTest, EmitsAtItsRateAndInBursts) {
    Runtime rt{RuntimeConfig{}};
    auto& ps = rt.scene().createObject("Sparks").addComponent<ParticleSystem>();
    ps.emissionRate = 60;
    ps.startLifetime = {10, 10};
    ps.duration = 100;
    ps.bursts = {{0.5f, 25}};
    ps.play();
    for (int i = 0; i < 30; ++i) rt.frame(1.0 / 60);  // 0.5 s
    EXPECT_NEAR(ps.particleCount(), 30 + 25, 2);
    for (const Particle& p : ps.particles()) EXPECT_LE(glm::length(p.velocity), ps.startSpeed.y + 1e-3f);
    // Passing true must clear the living particles at once, without waiting for a frame.
    ps.stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystemTest, OneShotEndsAndCanRemoveItsObject) {
    Runtime rt{RuntimeConfig{}};
    auto& o = rt.scene().createObject("Blast");
    auto& ps = o.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.2f;
    ps.emissionRate = 0;
    ps.bursts = {{0, 40}};
    ps.startLifetime = {0.3f, 0.5f};
    ps.gravity = 1;
    ps.destroyWhenDone = true;
    ps.play();
    rt.frame(1.0 / 60);
    EXPECT_EQ(ps.particleCount(), 40);
    Ref<SceneObject> ref(&o);
    // With the first frame this makes 21 frames, 0.35 s, which is past the 0.2 s duration but
    // short of the longest lifetime of 0.5 s. Emission has ended while particles may still be in
    // the air.
    for (int i = 0; i < 20; ++i) rt.frame(1.0 / 60);
    EXPECT_FALSE(ps.isPlaying());
    // The loop stops when the reference turns null; after that neither o nor ps may be used.
    for (int i = 0; i < 30 && ref; ++i) rt.frame(1.0 / 60);
    EXPECT_FALSE(ref) << "destroyed once the last particle died";
}

TEST(TrailRendererTest, LaysPointsByDistanceAndDropsThemByAge) {
    Runtime rt{RuntimeConfig{}};
    auto& o = rt.scene().createObject("Ball");
    auto& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.minVertexDistance = 0.1f;
    // Each move of 0.2 exceeds the 0.1 minimum, so every frame lays a point. Even the eleventh
    // frame ends at 0.18 s, before the first point reaches the age of 0.25 s.
    for (int i = 0; i < 10; ++i) {
        o.transform().setPosition({0, 0, 0.2f * float(i)});
        rt.frame(1.0 / 60);
    }
    EXPECT_EQ(trail.points().size(), 10u);
    rt.frame(1.0 / 60);  // standing still lays nothing
    EXPECT_EQ(trail.points().size(), 10u);
    // New points go to the back, so the front is the oldest.
    EXPECT_LT(trail.ageFraction(trail.points().back()), trail.ageFraction(trail.points().front()));
    for (int i = 0; i < 20; ++i) rt.frame(1.0 / 60);
    EXPECT_LE(trail.points().size(), 1u) << "points older than the trail's time are gone";
}
