#pragma once
// What a contact call-back receives: the touching points and the other party. Pointers stay valid for the
// rest of the frame (destroys wait for its end); keep Ref<> handles for anything longer.
#include <vector>

#include "engine/scene/math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    Vec3 point{0.f};       ///< world position, on the surface of the other collider
    Vec3 normal{0.f};      ///< unit normal pointing from the other collider towards this one
    float separation = 0;  ///< distance between the surfaces along the normal; negative when they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision between two solid (non-trigger) colliders, as seen by one of them. Delivered to every
/// component on the receiving collider's object and, when the collider sits on a child, on its body's object.
struct Collision {
    std::vector<ContactPoint> contacts;  ///< empty in onCollisionExit
    /// Velocity of this body relative to the other (this minus other) at the start of the step, m/s.
    Vec3 relativeVelocity{0.f};
    /// Total impulse the solver applied to this body for the contact in this step, N·s.
    Vec3 impulse{0.f};
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body; nullptr for a static collider
    SceneObject* object = nullptr;   ///< the other collider's scene object
    Collider* thisCollider = nullptr;

    /// The other body's transform, or the other collider's when it has no body.
    Transform& transform() const;
    /// The first contact point (the call-backs that fire with points always have one).
    const ContactPoint& contact(std::size_t i = 0) const { return contacts.at(i); }
};

}  // namespace engine
