/*
 * Registers the marker component under its name; it adds no behaviour.
 */
#include "game/gui/adjust_camera_view_port.h"

#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(AdjustCameraViewPort);

}  // namespace game
