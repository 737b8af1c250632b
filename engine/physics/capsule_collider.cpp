/*
 * Describes a capsule for the physics code in unscaled local values, and lists its fields after
 * the base collider's.
 */
#include "engine/physics/capsule_collider.h"

#include <array>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

namespace engine {

// The names must stay in the enum's order.
std::span<const char* const> enumNames(CapsuleDirection) {
    static constexpr std::array<const char*, 3> names{"X", "Y", "Z"};
    return names;
}

void CapsuleCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center);
    f("radius", radius);
    f("height", height);
    f("direction", direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // X, Y and Z become 0, 1 and 2, the axis numbers buildShape uses.
    s.axis = static_cast<int>(direction);
    return s;
}

ENGINE_COMPONENT(CapsuleCollider);

}  // namespace engine
