/*
 * Feeds a sphere to the collider code: fields() runs the base collider's fields before its own,
 * and shape() passes on the radius unscaled.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

namespace engine {

void SphereCollider::fields(Fields& f) {
    Collider::fields(f);
    f("center", center);
    f("radius", radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ENGINE_COMPONENT(SphereCollider);

}  // namespace engine
