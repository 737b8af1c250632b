/*
 * Turns the first enabling into a single 3 s timer; enabling it again does not restart the wait.
 */
#include "game/loading/scene_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"

namespace game {

ENGINE_COMPONENT(SceneHandler);

void SceneHandler::onEnable() {
    if (mbStarted) return;
    mbStarted = true;
    invoke(3.0, [this] { mbWaited = true; });
}

}  // namespace game
