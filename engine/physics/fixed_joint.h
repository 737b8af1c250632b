#pragma once
// Holds two bodies (or a body and the world) in their relative pose at the moment the joint is made.
#include "engine/physics/joint.h"

namespace engine {

class FixedJoint : public Joint {
protected:
    Kind kind() const override { return Kind::Fixed; }
};

}  // namespace engine
