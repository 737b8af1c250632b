/*
 * Names each flash in awake and schedules its removal in start; Explosion2 adds the random turn
 * there and dims its light in update.
 */
#include "game/effects/explosion.h"

#include "game/effects/effect_random.h"

#include <algorithm>

#include "engine/render/light.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(Explosion);
ENGINE_COMPONENT(Explosion2);
ENGINE_COMPONENT(Explosion3);

namespace {

// Flashes made in the same frame share a name, so a lookup by name cannot tell those apart.
std::string frameName(const engine::Component& c) {
    return "FxExplo" + std::to_string(std::max(0L, c.time().frameCount()));
}

}  // namespace

void Explosion::awake() { object().setName(frameName(*this)); }

void Explosion::start() { scene().destroy(object(), kLifeSeconds); }

void Explosion2::fields(engine::Fields& f) { f("FxName", FxName); }

void Explosion2::awake() {
    FxName = frameName(*this);
    object().setName(FxName);
}

// The heading is seeded from the position, which is another reason to wait until the copy has been
// placed.
void Explosion2::start() {
    // Turned here rather than when made: whoever makes the copy places it after that.
    if (turns()) transform().setEulerAngles({0, static_cast<float>(effectRandom(*this).range(0, 360)), 0});
    scene().destroy(object(), Explosion::kLifeSeconds);
}

void Explosion2::update() {
    engine::SceneObject* child = object().find("ExploLight");
    if (!child) return;
    // A light of range 13 reaches 0 after 2 s, well within the 5 s life; the floor keeps the range
    // from going negative.
    if (auto* light = child->getComponent<engine::Light>())
        light->setRange(std::max(0.f, light->range() - kLightFadePerSecond * static_cast<float>(time().delta())));
}

}  // namespace game
