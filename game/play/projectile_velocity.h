#pragma once
// The launch speed that carries a struck ball to the aim marker under gravity.
#include "engine/scene/math.h"

namespace engine {
class Transform;
}

namespace game {

struct ProjectileVelocity {
    /// Turns `objectToMove` horizontally towards `targetPoint`, pitches it up by `angle` degrees and returns the
    /// speed along its new forward direction that makes a projectile pass through the target, for a gravity
    /// whose vertical component is `gravityY`. The object must have no parent.
    static float InitialVelocity(engine::Vec3 targetPoint, engine::Transform& objectToMove, float angle, float gravityY);
};

}  // namespace game
