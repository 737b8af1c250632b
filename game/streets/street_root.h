#pragma once
// What every street controller does with the root it sits on: it hands the street's ball and score boards to
// the match controller's level display, copies the objects that come and go into the street (so whatever ends
// the street ends them too), and ends the whole street when the round is over.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

/// The level display writes the ball count into `ballText` and the score into `scoreText` from now on.
void linkStreetDisplays(const engine::Ref<engine::SceneObject>& ballText,
                        const engine::Ref<engine::SceneObject>& scoreText);
/// Copies `t` under the street `street` sits on; nullptr for an empty template. `worldPose`: the template's
/// pose is a world pose; otherwise it is a pose inside the street.
engine::SceneObject* spawnInStreet(engine::Component& street, const engine::TemplateRef& t, bool worldPose = true);
/// Destroys the street's root (once).
void endStreet(engine::Component& street);

}  // namespace game
