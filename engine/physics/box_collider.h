#pragma once
// A box: `size` edge lengths around `center`, both in the object's local space (scaled by the object).
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center{0.f};
    Vec3 size{1.f};

    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

}  // namespace engine
