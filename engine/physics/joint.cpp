/*
 * Connects the joint components' life cycle to the physics world: enabling registers a joint, and
 * disabling or destroying it takes it out again. The world owns the constraint, so the hinge reads
 * its angle through the slot.
 */
#include "engine/physics/joint.h"

#include "engine/physics/bullet_world.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

Joint::~Joint() {
    // The slot is null after a disable or once the world is gone, which makes this a no-op then.
    if (world_ && slot_) world_->removeJoint(*this);
}

void Joint::onEnable() {
    // A broken joint stays out of the world even if it is enabled again.
    if (!broken_) scene().system<PhysicsWorld>().addJoint(*this);
}

void Joint::onDisable() {
    if (world_) world_->removeJoint(*this);
}

void Joint::fields(Fields& f) {
    f("connectedBody", connectedBody);
    f("anchor", anchor);
    f("breakForce", breakForce);
}

void HingeJoint::fields(Fields& f) {
    Joint::fields(f);
    f("axis", axis);
    f("useLimits", useLimits);
    f("minAngle", minAngle);
    f("maxAngle", maxAngle);
}

float HingeJoint::angle() const {
    const physics_detail::JointSlot* s = jointSlot();
    if (!s || !s->inWorld) return 0.f;
    // The cast relies on Kind::Hinge being built as a btHingeConstraint; Bullet's angle is in
    // radians.
    return glm::degrees(static_cast<btHingeConstraint*>(s->constraint.get())->getHingeAngle());
}

ENGINE_COMPONENT(FixedJoint);
ENGINE_COMPONENT(HingeJoint);

}  // namespace engine
