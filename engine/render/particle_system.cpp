/*
 * Simulates particles on the CPU and lists the system in the scene's RenderLists while it is
 * enabled. play resets the cycle, then each update first ages and moves the living particles and
 * after that spawns from the emission rate and the due bursts, so a newborn is not moved until the
 * next update. emit bypasses the cycle and works without play. Random values come from the
 * system's own rng_, so the order of draws in spawn decides what each particle looks like.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(ParticleSystem);

void ParticleBurst::fields(Fields& f) {
    f("time", time);
    f("count", count);
}

void ParticleSystem::fields(Fields& f) {
    f("looping", looping);
    f("duration", duration);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("sizeOverLifetime", sizeOverLifetime);
    f("startColor", startColor);
    f("endColor", endColor);
    f("gravity", gravity);
    f("drag", drag);
    f("emissionRate", emissionRate);
    f("bursts", bursts);
    f("coneAngle", coneAngle);
    f("radius", radius);
    f("maxParticles", maxParticles);
    f("worldSpace", worldSpace);
    f("texture", texture, AssetKind::Texture);
    f("additive", additive);
    f("destroyWhenDone", destroyWhenDone);
}

// The name is mixed into the starting seed, so systems on objects with equal names begin with the
// same random sequence.
void ParticleSystem::awake() {
    // Each system gets its own stream, so effects never disturb the game's random sequence.
    for (char c : object().name()) rng_ = (rng_ ^ std::uint32_t(static_cast<unsigned char>(c))) * 16777619u;
    // A negative maxParticles would turn into a huge size_t, hence the clamp to 0.
    particles_.reserve(std::size_t(std::max(0, maxParticles)));
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() { RenderLists::add(scene().system<RenderLists>().particles, this); }
void ParticleSystem::onDisable() { RenderLists::remove(scene().system<RenderLists>().particles, this); }

// One xorshift step. The top 24 bits fit a float exactly, so the result stays below 1: the largest
// is 16777215 / 16777216.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // update walks the bursts by index and stops at the first one not yet due, so an unsorted list
    // would hold back earlier bursts.
    std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clearAll) {
    playing_ = false;
    if (clearAll) particles_.clear();
}

void ParticleSystem::spawn(const Mat4& world) {
    // At the limit the particle is dropped, so emit and bursts may yield fewer than asked.
    if (int(particles_.size()) >= maxParticles) return;
    Particle p;
    // Direction: inside a cone of coneAngle around +Z (local).
    const float maxAngle = glm::radians(std::clamp(coneAngle, 0.f, 180.f));
    // Choosing the cosine evenly, not the angle, spreads directions evenly over the cone instead
    // of crowding its axis. With coneAngle 180 the cosine runs from 1 to -1, the whole sphere.
    const float cosT = 1.f - random01() * (1.f - std::cos(maxAngle));
    const float sinT = std::sqrt(std::max(0.f, 1.f - cosT * cosT));
    const float phi = random01() * 6.2831853f;
    Vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Vec3 offset(0.f);
    // The cube root makes the density even by volume: a draw of 0.125 lands at half the radius,
    // which encloses an eighth of the ball.
    if (radius > 0) offset = dir * (radius * std::cbrt(random01()));
    const float speed = range(startSpeed);
    if (worldSpace) {
        p.position = Vec3(world * Vec4(offset, 1.f));
        // Normalizing removes the object's scale from the speed; the tiny offset avoids a
        // zero-length vector when that scale is 0.
        p.velocity = glm::normalize(Vec3(world * Vec4(dir, 0.f)) + Vec3(1e-9f)) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The lower bound keeps age / lifetime in sizeOf and colorOf from dividing by zero.
    p.lifetime = std::max(0.01f, range(startLifetime));
    p.size = range(startSize);
    p.rotation = random01() * 360.f;
    p.spin = (random01() - 0.5f) * 180.f;
    particles_.push_back(p);
}

void ParticleSystem::emit(int n) {
    const Mat4& world = transform().localToWorld();
    for (int i = 0; i < n; ++i) spawn(world);
}

void ParticleSystem::update() {
    const float dt = float(time().delta());
    // Age and move the living particles (swap-remove the dead).
    const Vec3 g(0.f, -9.81f * gravity, 0.f);
    // Drag 2 over a 0.1 s step keeps 0.8 of the velocity. Without the clamp, a long step would
    // reverse the motion.
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // i stays put because the particle just moved into this slot has not been stepped yet.
            continue;
        }
        p.velocity = p.velocity * keep + g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (playing_) {
        const Mat4& world = transform().localToWorld();
        cycleTime_ += dt;
        emitDebt_ += emissionRate * dt;
        // The fraction left over carries to the next frame: a rate of 10 at 60 frames per second
        // adds about 0.17 a frame, one particle roughly every six.
        while (emitDebt_ >= 1.f) {
            spawn(world);
            emitDebt_ -= 1.f;
        }
        // Runs before the end-of-cycle check, so a burst timed exactly at duration still fires.
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) {
            for (int k = 0; k < bursts[nextBurst_].count; ++k) spawn(world);
            ++nextBurst_;
        }
        if (cycleTime_ >= duration) {
            if (looping) {
                // Keeps the overshoot so cycles do not drift: 1.02 with a duration of 1 continues
                // at 0.02. A duration of 0 restarts at 0.
                cycleTime_ -= duration > 0 ? duration : cycleTime_;
                nextBurst_ = 0;
            } else {
                playing_ = false;
            }
        }
    }
    if (!playing_ && particles_.empty() && destroyWhenDone && !looping) scene().destroy(object());
}

float ParticleSystem::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return p.size * (sizeOverLifetime.x + (sizeOverLifetime.y - sizeOverLifetime.x) * t);
}

Color ParticleSystem::colorOf(const Particle& p) const {
    return Color::lerp(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

}  // namespace engine
