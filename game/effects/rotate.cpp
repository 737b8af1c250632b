/*
 * Spins the object, spreads its trail children along local y and changes their width and duration
 * with the swirl's age. The trails have to be found in start before they can be spread, and update
 * advances age_ before growOrShrink reads it. Either trail may be missing; the other still works.
 */
#include "game/effects/rotate.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(Rotate);
ENGINE_COMPONENT(RotationSwirl);

void Rotate::fields(engine::Fields& f) {
    f("rotationSpeedX", rotationSpeedX);
    f("rotationSpeedY", rotationSpeedY);
    f("rotationSpeedZ", rotationSpeedZ);
    f("_fRadiusSpeed", _fRadiusSpeed);
    f("_fTrailSpeed", _fTrailSpeed);
    f("_FinishSpeed", _FinishSpeed);
    f("_fRotationFactor", _fRotationFactor);
    f("_fDestroyDelay", _fDestroyDelay);
}

void Rotate::start() {
    // Replaces any value set earlier. With the minus sign in update, a rotationSpeedX of 90 turns
    // by -180 degrees a second.
    mfRotSpeed = 2;
    moTrail1 = object().find("TRAIL1");
    moTrail2 = object().find("TRAIL2");
    if (moTrail1) tr1 = moTrail1->getComponent<engine::TrailRenderer>();
    if (moTrail2) tr2 = moTrail2->getComponent<engine::TrailRenderer>();
    scene().destroy(object(), _fDestroyDelay);
    // RotationSwirl gets its single spread here; Rotate leaves it to update.
    if (!spreadsEveryFrame()) spreadTrails();
}

void Rotate::spreadTrails() {
    auto lift = [](engine::SceneObject& o, float dy) {
        o.transform().setLocalPosition(o.transform().localPosition() + engine::Vec3{0, dy, 0});
    };
    if (moTrail1) lift(*moTrail1, _fRadiusSpeed);
    if (moTrail2) lift(*moTrail2, -_fRadiusSpeed);
}

// With a delay of 5 s the trails grow up to age 3 s and shrink from then on; a delay below 2 s
// skips the growing phase.
void Rotate::growOrShrink(engine::TrailRenderer& trail, float dt) const {
    // The growing phase is timed from the swirl's own start, so a swirl made late in a session still grows.
    if (age_ <= _fDestroyDelay - 2.0) {
        // The step is not scaled by dt: 0.01 adds 0.6 a second at 60 frames a second.
        trail.startWidth += _fTrailSpeed;
        trail.endWidth += _fTrailSpeed;
        trail.time += _fTrailSpeed;
        return;
    }
    // The limit keeps the factor from going negative on a long frame. At _FinishSpeed 1 and frames
    // of 0.02 s each frame keeps 0.98, which leaves about 13 percent after 2 s.
    const float keep = 1.f - std::min(1.f, dt * _FinishSpeed);
    trail.startWidth *= keep;
    trail.endWidth *= keep;
    trail.time *= keep;
}

void Rotate::update() {
    const float dt = static_cast<float>(time().delta());
    age_ += dt;
    transform().rotate(engine::Vec3{rotationSpeedX, rotationSpeedY, rotationSpeedZ} * dt * -mfRotSpeed);
    if (spreadsEveryFrame()) spreadTrails();
    if (tr1) growOrShrink(*tr1, dt);
    if (tr2) growOrShrink(*tr2, dt);
}

}  // namespace game
