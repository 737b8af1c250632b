#pragma once
// A sphere of `radius` around `center`; the object's largest scale axis scales the radius.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 center{0.f};
    float radius = 0.5f;

    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

}  // namespace engine
