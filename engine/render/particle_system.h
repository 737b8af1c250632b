#pragma once
// Camera-facing particles: emitted at a rate and in bursts from a point, a sphere or a cone around the object's
// forward, living a random lifetime between two bounds, changing size and colour over their life, pulled by
// gravity. Looping systems emit until stopped; one-shot systems emit for `duration` and end (and can destroy
// their object when the last particle dies). Simulation runs in update, headless too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  ///< seconds after play
    int count = 10;
    void fields(Fields& f);
};

struct Particle {
    Vec3 position{0.f}, velocity{0.f};
    float age = 0, lifetime = 1, size = 1, spin = 0, rotation = 0;
};

class ParticleSystem : public Component {
public:
    // Settings (data fields of the same names).
    bool looping = true;
    float duration = 1.f;           ///< seconds of emission per cycle
    bool playOnAwake = true;
    Vec2 startLifetime{1.f, 1.f};   ///< seconds, random between the two
    Vec2 startSpeed{2.f, 4.f};      ///< metres per second
    Vec2 startSize{0.2f, 0.3f};     ///< metres
    Vec2 sizeOverLifetime{1.f, 0.f};  ///< size multiplier at birth and at death
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float gravity = 0.f;            ///< multiple of 9.81 m/s² downwards
    float drag = 0.f;               ///< fraction of speed lost per second
    float emissionRate = 10.f;      ///< particles per second
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25.f;         ///< degrees around forward; 180 emits in every direction
    float radius = 0.f;             ///< emit from inside a sphere of this radius
    int maxParticles = 500;
    bool worldSpace = true;         ///< particles stay where they were emitted when the object moves
    std::string texture;            ///< empty: a soft round dot
    bool additive = false;
    bool destroyWhenDone = false;   ///< one-shot: destroy the object once everything has died

    void play();
    /// Stops emitting; clear also removes the living particles.
    void stop(bool clear = false);
    void clear() { particles_.clear(); }
    /// Emits n particles now.
    void emit(int n);
    bool isPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// The living particles for effects that steer them (positions in world space when worldSpace).
    std::vector<Particle>& editParticles() { return particles_; }
    /// Size and colour of a particle now.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    void fields(Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float random01();
    float range(Vec2 r) { return r.x + (r.y - r.x) * random01(); }
    void spawn(const Mat4& world);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0, emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    std::uint32_t rng_ = 0x9E3779B9u;
    Vec3 lastOrigin_{0.f};
};

}  // namespace engine
