#include "game/scene_helpers/diagnostics_placeholders.h"

#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(FpsScr);
ENGINE_COMPONENT(DetectLeaks);

}  // namespace game
