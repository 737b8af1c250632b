/*
 * Bridges a component's settings and calls to a Bullet body, with slot_ deciding the route. While
 * slot_ is set, velocities, forces and poses go straight to the body; while it is null, velocities
 * collect in the pending fields and poses go to the transform. Property setters only store the
 * value and mark the slot dirty, leaving the body itself alone. Forces and torques are ignored
 * while the body is kinematic.
 */
#include "engine/physics/rigidbody.h"

#include <array>

#include "engine/physics/bullet_world.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

std::span<const char* const> enumNames(ForceMode) {
    // Static storage keeps the returned span valid after the call. The names must stay in the
    // order ForceMode declares its values.
    static constexpr std::array<const char*, 4> names{"Force", "Acceleration", "Impulse", "VelocityChange"};
    return names;
}

Rigidbody::~Rigidbody() {
    if (world_ && slot_) world_->removeBody(*this, true);
}

void Rigidbody::onEnable() { scene().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this, false);
}

void Rigidbody::fields(Fields& f) {
    f("mass", mass_);
    f("isKinematic", kinematic_);
    f("useGravity", useGravity_);
    f("drag", drag_);
    f("angularDrag", angularDrag_);
    f("freezePositionX", freezePos_[0]);
    f("freezePositionY", freezePos_[1]);
    f("freezePositionZ", freezePos_[2]);
    f("freezeRotationX", freezeRot_[0]);
    f("freezeRotationY", freezeRot_[1]);
    f("freezeRotationZ", freezeRot_[2]);
    // Reading writes the members directly, past the setters, so the slot has to be marked dirty
    // here.
    if (f.reading() && slot_) slot_->propsDirty = true;
}

namespace {
void touch(BodySlot* s) {
    if (s) s->propsDirty = true;
}
}  // namespace

void Rigidbody::setMass(float kg) { mass_ = kg, touch(slot_); }
void Rigidbody::setKinematic(bool on) {
    // An unchanged value returns early and leaves the dirty flag as it was.
    if (kinematic_ == on) return;
    kinematic_ = on;
    touch(slot_);
}
void Rigidbody::setUseGravity(bool on) { useGravity_ = on, touch(slot_); }
void Rigidbody::setDrag(float d) { drag_ = d, touch(slot_); }
void Rigidbody::setAngularDrag(float d) { angularDrag_ = d, touch(slot_); }
void Rigidbody::setFreezePosition(bool x, bool y, bool z) {
    freezePos_[0] = x, freezePos_[1] = y, freezePos_[2] = z;
    touch(slot_);
}
void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRot_[0] = x, freezeRot_[1] = y, freezeRot_[2] = z;
    touch(slot_);
}

Vec3 Rigidbody::velocity() const { return slot_ ? fromBt(slot_->body->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    if (!slot_) {
        pendingVelocity_ = v;
        return;
    }
    slot_->body->setLinearVelocity(toBt(v));
    // A sleeping body ignores its velocity until woken. Setting zero does not wake it, so stopping
    // a resting body leaves it at rest.
    if (glm::dot(v, v) > 0) slot_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    // Bullet works in radians per second and callers in degrees: 180 is stored as about 3.14 in
    // the body. The pending value stays in degrees, so it needs no conversion.
    return slot_ ? glm::degrees(fromBt(slot_->body->getAngularVelocity())) : pendingAngular_;
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    if (!slot_) {
        pendingAngular_ = degreesPerSecond;
        return;
    }
    slot_->body->setAngularVelocity(toBt(glm::radians(degreesPerSecond)));
    if (glm::dot(degreesPerSecond, degreesPerSecond) > 0) slot_->body->activate(true);
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    if (!slot_) return pendingVelocity_;
    const btRigidBody& b = *slot_->body;
    // Bullet takes the point as an offset from the centre of mass and adds spin × offset to the
    // linear velocity.
    return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::applyVelocityChange(Vec3 dv) {
    if (!slot_) {
        pendingVelocity_ += dv;
        return;
    }
    btRigidBody& b = *slot_->body;
    // setLinearVelocity does not apply the linear factor itself, so it is multiplied in here; an
    // axis whose factor is 0 gains nothing.
    b.setLinearVelocity(b.getLinearVelocity() + toBt(dv) * b.getLinearFactor());
    b.activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (kinematic_) return;
    // The floor keeps the division for Impulse finite when the mass is zero or negative.
    const float m = std::max(mass_, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            if (!slot_) return;  // a force acts over a step: nothing to keep for a body not in the world
            // Acceleration is turned into a force by multiplying by mass: 3 m/s² on 2 kg becomes 6
            // N.
            slot_->body->applyCentralForce(toBt(mode == ForceMode::Force ? force : force * m));
            slot_->body->activate(true);
            return;
        // With 2 kg, an impulse of 10 N·s changes the velocity by 5 m/s. This also works outside
        // the world, where the change adds to pendingVelocity_.
        case ForceMode::Impulse: applyVelocityChange(force / m); return;
        case ForceMode::VelocityChange: applyVelocityChange(force); return;
    }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // Without a slot the point is dropped: addForce keeps the linear part of Impulse and
    // VelocityChange and discards the other two modes.
    if (kinematic_ || !slot_) return addForce(force, mode);
    btRigidBody& b = *slot_->body;
    const float m = std::max(mass_, 1e-4f);
    const btVector3 rel = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b.applyForce(toBt(force), rel); break;
        case ForceMode::Acceleration: b.applyForce(toBt(force * m), rel); break;
        case ForceMode::Impulse: b.applyImpulse(toBt(force), rel); break;
        // Scaling by mass makes the centre gain the given velocity, while the offset still adds
        // spin.
        case ForceMode::VelocityChange: b.applyImpulse(toBt(force * m), rel); break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    if (kinematic_ || !slot_) return;
    btRigidBody& b = *slot_->body;
    switch (mode) {
        case ForceMode::Force: b.applyTorque(toBt(torque)); break;
        case ForceMode::Acceleration:
            // Inverting the world inverse inertia gives the inertia tensor, which turns an angular
            // acceleration into the torque that causes it.
            b.applyTorque(b.getInvInertiaTensorWorld().inverse() * toBt(torque));
            break;
        case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
        case ForceMode::VelocityChange:
            // The vector is added in Bullet's radians per second, unlike the degrees
            // setAngularVelocity takes.
            b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void Rigidbody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier, ForceMode mode) {
    if (kinematic_) return;
    const Vec3 center = slot_ ? fromBt(slot_->body->getCenterOfMassPosition()) : transform().position();
    const Vec3 origin = position - Vec3(0.f, upwardsModifier, 0.f);
    Vec3 away = center - origin;
    // Distance is measured from the real position, direction from the lowered origin. With force
    // 100 at (0,0,0), radius 6, upwardsModifier 4 and a body at (3,0,0), the distance 3 halves the
    // force to 50 and the direction is (0.6, 0.8, 0), giving (30, 40, 0).
    const float dist = glm::length(center - position);
    if (radius > 0.f && dist >= radius) return;
    const float falloff = radius > 0.f ? 1.f - dist / radius : 1.f;
    const float len = glm::length(away);
    // A body right at the origin has no direction to normalise, so it is pushed up.
    away = len > 1e-6f ? away / len : kUp;
    addForce(away * (force * falloff), mode);
}

bool Rigidbody::isSleeping() const { return slot_ && slot_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (slot_) slot_->body->activate(true);
}

void Rigidbody::sleep() {
    if (slot_ && !kinematic_) {
        // Velocities are cleared first so that the body does not resume its old motion when woken.
        slot_->body->setLinearVelocity(btVector3(0, 0, 0));
        slot_->body->setAngularVelocity(btVector3(0, 0, 0));
        slot_->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::movePosition(Vec3 worldPosition) {
    if (!slot_) return transform().setPosition(worldPosition);
    // Only the target is recorded, so position() keeps returning the old pose until the body is
    // moved. A second call before then replaces the first.
    slot_->movePos = true;
    slot_->targetPos = toBt(worldPosition);
}

void Rigidbody::moveRotation(Quat worldRotation) {
    if (!slot_) return transform().setRotation(worldRotation);
    slot_->moveRot = true;
    // Bullet expects unit quaternions for rotations.
    slot_->targetRot = toBt(glm::normalize(worldRotation));
}

Vec3 Rigidbody::position() const {
    return slot_ ? fromBt(slot_->body->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    return slot_ ? fromBt(slot_->body->getWorldTransform().getRotation()) : transform().rotation();
}

ENGINE_COMPONENT(Rigidbody);

}  // namespace engine
