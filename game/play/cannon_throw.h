#pragma once
// CannonThrow: a blast that travels. From where it is first enabled it moves towards start + _v3Direction,
// leaving a copy of the explosion effect and of the smoke effect every frame; each copy starts a little faster
// and bigger than the one before (the first keeps its template's values), so the trail swells as it goes. It
// removes itself on arrival.
#include <array>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CannonThrow : public engine::Component {
public:
    /// Explosion effect: "fireExplosion" with "arrowSparks", "explosion", "explosionShockwave", "innerFire"
    /// and "sparks" under it, each a particle system.
    engine::TemplateRef _oEffect1;
    engine::TemplateRef _oEffect2;  ///< smoke effect: a particle system on its root
    engine::Vec3 _v3Direction{0, 2, 0};  ///< world offset of the travel from the start
    float _fSpeed = 8.f;                 ///< units per second
    // Growth per frame of each part's start speed and start size, and their current values (taken from the
    // templates when the throw begins).
    float _fSmokeDX = 0.02f, mfSmokeSpeed = 0, mfSmokeSize = 0;
    float _fFireExplosionDX = 0.02f, mfFireExplosionSpeed = 0, mfFireExplosionSize = 0;
    float _farrowSparksDX = 0.02f, mfArrowSparksSpeed = 0, mfArrowSparksSize = 0;
    float _fExplosionDX = 0.02f, mfExplosionSpeed = 0, mfExplosionSize = 0;
    float _fShockWaveDX = 0.02f, mfShockWaveSpeed = 0, mfShockWaveSize = 0;
    float _fInnerFireDX = 0.02f, mfInnerFireSpeed = 0, mfInnerFireSize = 0;
    float _fSparksFireDX = 0.02f, mfSparksFireSpeed = 0, mfSparksFireSize = 0;
    engine::Vec3 mv3Pos{0, 0, 0};  ///< destination

    void onEnable() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    struct Part {
        const char* path;  // under the explosion's root; "" is the root itself
        float* dx;
        float* speed;
        float* size;
    };
    std::array<Part, 6> parts();
    void spawn(engine::Vec3 at);
    bool begun_ = false, valuesRead_ = false;
};

/// A particle system's start speed and size as single values (the upper ends of their ranges), and setting them
/// back keeps each range's shape.
float startSpeedOf(const engine::ParticleSystem& ps);
float startSizeOf(const engine::ParticleSystem& ps);
void setStartSpeedAndSize(engine::ParticleSystem& ps, float speed, float size);

}  // namespace game
