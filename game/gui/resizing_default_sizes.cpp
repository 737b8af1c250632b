/*
 * Holds the reference screen size in one shared component, which registers itself in awake() and
 * is created on demand by Instance().
 */
#include "game/gui/resizing_default_sizes.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_COMPONENT(ResizingDefaultSizes);

engine::Ref<ResizingDefaultSizes> ResizingDefaultSizes::instance;

ResizingDefaultSizes& ResizingDefaultSizes::Instance(engine::Scene& scene) {
    if (ResizingDefaultSizes* s = find()) return *s;
    return scene.createObject("ResizingDefaultSizes").addComponent<ResizingDefaultSizes>();
}

ResizingDefaultSizes* ResizingDefaultSizes::find() { return instance.get(); }

void ResizingDefaultSizes::awake() { instance = this; }

void ResizingDefaultSizes::onDestroy() {
    // A later awake() takes over the reference, so an older component that is destroyed afterwards
    // must not clear it.
    if (instance.get() == this) instance.reset();
}

void ResizingDefaultSizes::fields(engine::Fields& f) {
    f("DefaultResolutionWidth", DefaultResolutionWidth);
    f("DefaultResolutionHeight", DefaultResolutionHeight);
}

}  // namespace game
