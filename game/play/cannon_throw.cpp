/*
 * The growth of the trail is kept in this object, not in the copies it leaves. spawn reads the
 * starting values from the first copies, update adds the increments before each later spawn, and
 * the new copies are given the result. parts() ties each explosion child to its increment and
 * current values, so both methods walk one table; smoke has its own pair of values.
 */
#include "game/play/cannon_throw.h"

#include <array>

#include "engine/assets/asset_library.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(CannonThrow);

float startSpeedOf(const engine::ParticleSystem& ps) { return ps.startSpeed.y; }
float startSizeOf(const engine::ParticleSystem& ps) { return ps.startSize.y; }

void setStartSpeedAndSize(engine::ParticleSystem& ps, float speed, float size) {
    // The lower end keeps its share of the upper: a range of 2 to 4 set to 5 becomes 2.5 to 5. An
    // upper end of 0 has no share to keep, so both ends become the new value.
    const auto rescale = [](engine::Vec2& range, float top) {
        const float lowShare = range.y != 0.f ? range.x / range.y : 1.f;
        range = {top * lowShare, top};
    };
    rescale(ps.startSpeed, speed);
    rescale(ps.startSize, size);
}

void CannonThrow::fields(engine::Fields& f) {
    f("_oEffect1", _oEffect1);
    f("_oEffect2", _oEffect2);
    f("_v3Direction", _v3Direction);
    f("_fSpeed", _fSpeed);
    f("_fSmokeDX", _fSmokeDX);
    f("_fFireExplosionDX", _fFireExplosionDX);
    f("_farrowSparksDX", _farrowSparksDX);
    f("_fExplosionDX", _fExplosionDX);
    f("_fShockWaveDX", _fShockWaveDX);
    f("_fInnerFireDX", _fInnerFireDX);
    f("_fSparksFireDX", _fSparksFireDX);
}

// The pointers lead into this object's own fields, so writing through a returned Part changes the
// stored values.
std::array<CannonThrow::Part, 6> CannonThrow::parts() {
    return {{
        {"fireExplosion", &_fFireExplosionDX, &mfFireExplosionSpeed, &mfFireExplosionSize},
        {"fireExplosion/arrowSparks", &_farrowSparksDX, &mfArrowSparksSpeed, &mfArrowSparksSize},
        {"fireExplosion/explosion", &_fExplosionDX, &mfExplosionSpeed, &mfExplosionSize},
        {"fireExplosion/explosionShockwave", &_fShockWaveDX, &mfShockWaveSpeed, &mfShockWaveSize},
        {"fireExplosion/innerFire", &_fInnerFireDX, &mfInnerFireSpeed, &mfInnerFireSize},
        {"fireExplosion/sparks", &_fSparksFireDX, &mfSparksFireSpeed, &mfSparksFireSize},
    }};
}

void CannonThrow::onEnable() {
    // Enabling again must not move the destination, which would otherwise be measured from a point
    // partway along the path.
    if (begun_) return;
    begun_ = true;
    mv3Pos = transform().position() + _v3Direction;
}

void CannonThrow::update() {
    // Skipped in the first frame, when there are no starting values to grow yet. One increment
    // serves both speed and size.
    if (valuesRead_) {
        mfSmokeSpeed += _fSmokeDX;
        mfSmokeSize += _fSmokeDX;
        for (const Part& p : parts()) {
            *p.speed += *p.dx;
            *p.size += *p.dx;
        }
    }
    const engine::Vec3 at =
        engine::moveTowards(transform().position(), mv3Pos, _fSpeed * static_cast<float>(time().delta()));
    transform().setPosition(at);
    // Spawning comes before the arrival test, so the destination gets its copies too.
    spawn(at);
    if (engine::samePosition(at, mv3Pos)) scene().destroy(object());
}

// The first copies give the starting values (the templates' own); later copies get the grown ones.
void CannonThrow::spawn(engine::Vec3 at) {
    engine::AssetLibrary* assets = context().assets;
    // Remembered before the flag is set, since both effects below need to know whether this is the
    // first call.
    const bool first = !valuesRead_;
    valuesRead_ = true;
    if (!_oEffect1.empty() && assets && assets->hasTemplate(_oEffect1.name)) {
        engine::SceneObject& blast = scene().instantiate(_oEffect1.name, at, engine::Quat{1, 0, 0, 0});
        // A child that is absent or has no particle system is passed over, and the other parts are
        // still set.
        for (const Part& p : parts())
            if (engine::SceneObject* o = blast.find(p.path))
                if (auto* ps = o->getComponent<engine::ParticleSystem>()) {
                    if (first) {
                        *p.speed = startSpeedOf(*ps);
                        *p.size = startSizeOf(*ps);
                    }
                    setStartSpeedAndSize(*ps, *p.speed, *p.size);
                }
    }
    if (!_oEffect2.empty() && assets && assets->hasTemplate(_oEffect2.name)) {
        engine::SceneObject& smoke = scene().instantiate(_oEffect2.name, at, engine::Quat{1, 0, 0, 0});
        if (auto* ps = smoke.getComponent<engine::ParticleSystem>()) {
            if (first) {
                mfSmokeSpeed = startSpeedOf(*ps);
                mfSmokeSize = startSizeOf(*ps);
            }
            setStartSpeedAndSize(*ps, mfSmokeSpeed, mfSmokeSize);
        }
    }
}

}  // namespace game
