#pragma once
// Wraps a configured timed action in the easing an EaseActionType names: EaseCubic, EaseExponential and
// EaseElastic get their wrapper with the given direction, every other value the linear CEaseNone. (EaseNone,
// "no motion at all", is decided by the caller before any action is made.)
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"
#include "game/actions/ease_type.h"

namespace game {

/// Adds the wrapper to `holder` (after `inner`, so in a frame the eased value is what shows) and returns it.
CAction& addEaseWrapper(engine::SceneObject& holder, CAction& inner, EaseActionType actionType, EaseType easeType);

}  // namespace game
