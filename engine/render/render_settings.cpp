/*
 * Holds a scene's ambient light and fog settings as a component, which fields exposes under their
 * data names and which stands in the scene's RenderLists while enabled.
 */
#include "engine/render/render_settings.h"

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(RenderSettings);

void RenderSettings::fields(Fields& f) {
    f("ambientSky", ambientSky);
    f("ambientGround", ambientGround);
    f("ambientIntensity", ambientIntensity);
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogStart", fogStart);
    f("fogEnd", fogEnd);
}

// add skips an item already listed, so repeated enabling leaves one entry.
void RenderSettings::onEnable() { RenderLists::add(scene().system<RenderLists>().settings, this); }
void RenderSettings::onDisable() { RenderLists::remove(scene().system<RenderLists>().settings, this); }

}  // namespace engine
