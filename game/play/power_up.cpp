/*
 * Runs a short-lived effect in which two child sparkles sit on opposite sides of the object and
 * circle because the object itself turns. The first enable records the start time, places the pair
 * and schedules destruction; each update derives the spin from the age, adjusts the radius if
 * asked and places the pair again.
 */
#include "game/play/power_up.h"

#include "engine/render/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(PowerUp);

void PowerUp::fields(engine::Fields& f) {
    f("_fSpeed", _fSpeed);
    f("_fRadius", _fRadius);
    f("_fDestroyTime", _fDestroyTime);
    f("_bScale", _bScale);
}

void PowerUp::onEnable() {
    if (begun_) return;  // only the first enable sets the effect going
    begun_ = true;
    mfRadius = _fRadius;
    mfSpeed = 0;
    mfStartTime = static_cast<float>(time().time());
    moOne = object().find("One");
    moTwo = object().find("Two");
    placeSparkles();
    // Each sparkle's glitter lasts as long as the effect, so the pair leaves a ring behind it.
    for (engine::SceneObject* s : {moOne.get(), moTwo.get()})
        if (s)
            if (engine::SceneObject* star = s->find("ShinyStar"))
                if (auto* ps = star->getComponent<engine::ParticleSystem>())
                    ps->startLifetime = {_fDestroyTime, _fDestroyTime};
    scene().destroy(object(), _fDestroyTime);
}

void PowerUp::placeSparkles() {
    if (engine::SceneObject* one = moOne.get()) one->transform().setLocalPosition({mfRadius, 0, 0});
    if (engine::SceneObject* two = moTwo.get()) two->transform().setLocalPosition({-mfRadius, 0, 0});
}

void PowerUp::update() {
    const float dt = static_cast<float>(time().delta());
    const float age = static_cast<float>(time().time()) - mfStartTime;
    // The step is scaled by the target, so any _fSpeed is reached in about one second: 12 grows by
    // 12 per second. The slowdown below mirrors this.
    if (age <= 1.f) mfSpeed = engine::moveTowards(mfSpeed, _fSpeed, _fSpeed * dt);
    if (age >= _fDestroyTime - 2.f) mfSpeed = engine::moveTowards(mfSpeed, 0.f, _fSpeed * dt);
    transform().rotate({0, 0, mfSpeed}, engine::Space::Self);
    if (_bScale) {
        mfRadius = engine::moveTowards(mfRadius, mbIncrease ? _fRadius : 0.f, dt);
        // moveTowards stops at its goal, so the limits are met exactly and the direction flips
        // there. A radius of 0.8 takes 0.8 s each way.
        if (!mbIncrease && mfRadius <= 0.f) mbIncrease = true;
        else if (mbIncrease && mfRadius >= _fRadius) mbIncrease = false;
    }
    placeSparkles();
}

}  // namespace game
