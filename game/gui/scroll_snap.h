#pragma once
// The snap both scrollers play when a drag ends: a holder object named "ScrollAnimation" that moves the target
// to a point and then calls back (while the owner lives), and its removal.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

/// Moves `target` to `to` (x, y) over `seconds`; `done` runs at the end unless `owner` is gone by then.
/// Returns the holder, which the owner keeps to stop the snap.
engine::SceneObject& startScrollSnap(engine::Component& owner, engine::SceneObject& target, engine::Vec2 to, float seconds,
                                     std::function<void()> done);
/// Destroys the object (a snap holder, a camera copy), if it is still there, and forgets it.
void destroyAndForget(engine::Scene& scene, engine::Ref<engine::SceneObject>& holder);

}  // namespace game
