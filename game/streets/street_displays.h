#pragma once
// What every street controller does with the match: its 3D score and ball-count texts become the match's
// level displays, and objects it brings into play later are copied inside the street, so that whatever ends
// the street ends them too.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

/// The match controller's level display shows the ball count on `ballText` and the score on `scoreText`.
void handStreetDisplaysToMatch(const engine::Ref<engine::SceneObject>& ballText,
                               const engine::Ref<engine::SceneObject>& scoreText);
/// Copies `t` as a child of `street`; nullptr for an empty template. `worldPose`: the template's pose is a
/// world pose; otherwise it is a pose in the street.
engine::SceneObject* spawnInStreet(engine::SceneObject& street, const engine::TemplateRef& t, bool worldPose = true);

}  // namespace game
