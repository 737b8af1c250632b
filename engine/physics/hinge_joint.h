#pragma once
// Lets the body turn only about `axis` (this object's local space) through `anchor`, optionally within
// angle limits (degrees, measured from the pose at the moment the joint is made).
#include "engine/physics/joint.h"

namespace engine {

class HingeJoint : public Joint {
public:
    Vec3 axis{1.f, 0.f, 0.f};
    bool useLimits = false;
    float minAngle = 0.f;
    float maxAngle = 0.f;

    void fields(Fields& f) override;
    /// Current angle about the axis in degrees (0 when the joint is not in the world).
    float angle() const;

protected:
    Kind kind() const override { return Kind::Hinge; }
};

}  // namespace engine
