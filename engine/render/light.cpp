/*
 * A light adds itself to the scene's RenderLists when enabled and removes itself when disabled, so
 * renderers find it there without searching the scene.
 */
#include "engine/render/light.h"

#include <array>

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(Light);

// Names stand in enumerator order: index 0 is Directional, 1 is Point. Keep both in step.
std::span<const char* const> enumNames(LightType) {
    static constexpr std::array<const char*, 2> names{"directional", "point"};
    return names;
}

void Light::fields(Fields& f) {
    f("kind", type_);  // "type" names the component in data
    f("color", color_);
    f("intensity", intensity_);
    f("range", range_);
    f("castShadows", castShadows_);
    f("shadowStrength", shadowStrength_);
    f("shadowDistance", shadowDistance_);
}

void Light::onEnable() { RenderLists::add(scene().system<RenderLists>().lights, this); }
void Light::onDisable() { RenderLists::remove(scene().system<RenderLists>().lights, this); }

}  // namespace engine
