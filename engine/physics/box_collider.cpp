/*
 * Describes a box for the physics code: shape() copies center and size unscaled, and fields()
 * lists them after the base collider's.
 */
#include "engine/physics/box_collider.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

namespace engine {

void BoxCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center);
    f("size", size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

ENGINE_COMPONENT(BoxCollider);

}  // namespace engine
