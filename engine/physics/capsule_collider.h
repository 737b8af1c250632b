#pragma once
// A capsule around `center`: `height` end to end (caps included) along `direction`, `radius` around it.
#include <span>

#include "engine/physics/collider.h"

namespace engine {

/// The capsule's long axis in the object's local space.
enum class CapsuleDirection { X, Y, Z };
std::span<const char* const> enumNames(CapsuleDirection);

class CapsuleCollider : public Collider {
public:
    Vec3 center{0.f};
    float radius = 0.5f;
    float height = 2.f;
    CapsuleDirection direction = CapsuleDirection::Y;

    void fields(Fields& f) override;
    ColliderShape shape() const override;
};

}  // namespace engine
