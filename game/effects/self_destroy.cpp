/*
 * Books the removal of an object as soon as its component starts, so nothing here has to run every
 * frame. One variant can also spawn a follow-up effect through a second, independent timer.
 */
#include "game/effects/self_destroy.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

ENGINE_COMPONENT(Destroy);
ENGINE_COMPONENT(AutoDestroy);
ENGINE_COMPONENT(AutoDestruct1);

void Destroy::fields(engine::Fields& f) {
    f("_fDelay", _fDelay);
    f("mEffect", mEffect);
    f("_fObjectInstantiateDelay", _fObjectInstantiateDelay);
}

void Destroy::start() {
    if (!mEffect.empty()) {
        const engine::TemplateRef effect = mEffect;
        // The template is captured by value, while the position is read only when the timer fires,
        // so the follow-up appears where the object is by then.
        invoke(_fObjectInstantiateDelay, [this, effect] {
            scene().instantiate(effect.name, transform().position(), engine::Quat{1, 0, 0, 0});
        });
    }
    scene().destroy(object(), _fDelay);
}

void AutoDestroy::start() { scene().destroy(object(), kDelaySeconds); }

void AutoDestruct1::fields(engine::Fields& f) { f("duration", duration); }

void AutoDestruct1::start() { scene().destroy(object(), duration); }

}  // namespace game
