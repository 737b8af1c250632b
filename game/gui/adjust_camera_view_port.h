#pragma once
// A marker component kept for authored scenes.
#include "engine/scene/component.h"

namespace game {

/// Marks a camera whose viewport the layout leaves alone; it has no data and no behaviour.
class AdjustCameraViewPort : public engine::Component {};

}  // namespace game
