/*
 * Intensity is worked out afresh each frame from the object's age and the peak read at start, so
 * it does not depend on the previous frame's value.
 */
#include "game/play/bomb_light_flash.h"

#include <algorithm>

#include "engine/render/light.h"
#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_COMPONENT(BombLightFlash);

void BombLightFlash::fields(engine::Fields& f) {
    f("mfFadeTime", mfFadeTime);
    f("mfLifeTime", mfLifeTime);
}

void BombLightFlash::start() {
    if (auto* light = getComponent<engine::Light>()) mfPeakIntensity = light->intensity();
    if (mfLifeTime > 0) scene().destroy(object(), mfLifeTime);
}

void BombLightFlash::update() {
    age_ += static_cast<float>(time().delta());
    auto* light = getComponent<engine::Light>();
    if (!light) return;
    // Halfway through a 0.35 s fade, left is 0.5 and the light has a quarter of its peak; a zero
    // fade time gives 0 without dividing.
    const float left = mfFadeTime > 0 ? std::clamp(1.f - age_ / mfFadeTime, 0.f, 1.f) : 0.f;
    // A quick fall-off reads as a flash rather than a dimming lamp.
    light->setIntensity(mfPeakIntensity * left * left);
    if (left <= 0.f) light->setEnabled(false);
}

}  // namespace game
