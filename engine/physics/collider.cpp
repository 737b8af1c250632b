/*
 * Ties a collider component to the physics world: onEnable registers it, onDisable and the
 * destructor remove it, and the queries read the slot that links it to Bullet. Without a slot,
 * attachedRigidbody gives null and bounds gives a zero box.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_world.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

Collider::~Collider() {
    // A scene torn down as a whole skips onDisable: leave the world without touching the object.
    if (world_ && slot_) world_->removeCollider(*this, true);
}

void Collider::onEnable() { scene().system<PhysicsWorld>().addCollider(*this); }

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this, false);
}

void Collider::fields(Fields& f) {
    f("isTrigger", isTrigger);
    f("material", material);
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->body ? slot_->body->rb : nullptr;
}

void Collider::bounds(Vec3& min, Vec3& max) const {
    min = max = Vec3(0.f);
    if (!slot_ || !slot_->shapeValid) return;
    btTransform t;
    // A static collider or trigger has its own object with a world pose; a solid part of a body
    // takes the body's pose times its offset.
    if (slot_->object) t = slot_->object->getWorldTransform();
    else if (slot_->body) t = slot_->body->body->getWorldTransform() * slot_->offset;
    else return;
    btVector3 lo, hi;
    slot_->shape->getAabb(t, lo, hi);
    min = physics_detail::fromBt(lo);
    max = physics_detail::fromBt(hi);
}

Transform& Collision::transform() const {
    if (rigidbody) return rigidbody->transform();
    return collider->transform();
}

}  // namespace engine
