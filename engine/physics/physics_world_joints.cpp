// Joints join the world once both their bodies are in it; a joint that gives way is reported and removed.
#include "engine/physics/bullet_world.h"
#include "engine/physics/hinge_joint.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

// Runs after the bodies in sync, so a joint can join in the same step as its bodies. One whose
// body isn't in the world yet is skipped and tried again next time.
void PhysicsWorld::Impl::syncJoints() {
    for (auto& jp : joints) {
        JointSlot& j = *jp;
        Joint& joint = *j.joint;
        if (j.inWorld || joint.broken_) continue;
        Rigidbody* own = joint.getComponent<Rigidbody>();
        if (!own || !own->slot_ || !own->slot_->inWorld) continue;
        BodySlot* other = nullptr;
        // Without a connected body, other stays null and the joint is fixed to the world.
        if (Rigidbody* rb = joint.connectedBody.get()) {
            if (!rb->slot_ || !rb->slot_->inWorld) continue;
            other = rb->slot_;
        }
        BodySlot* self = own->slot_;
        const btTransform aW = self->body->getWorldTransform();
        const btTransform bW = other ? other->body->getWorldTransform() : btTransform::getIdentity();
        const btVector3 pivot = toBt(joint.transform().transformPoint(joint.anchor));
        // The anchor in body space: with an unrotated, unscaled body at (2,0,0) and anchor
        // (1,0,0), the pivot is (3,0,0) and the frame's origin (1,0,0).
        btTransform frameA(btQuaternion::getIdentity(), aW.inverse() * pivot);
        std::unique_ptr<btTypedConstraint> c;
        if (joint.kind() == Joint::Kind::Hinge) {
            auto& hinge = static_cast<HingeJoint&>(joint);
            // Normalizing a zero axis would give NaN, so x stands in.
            Vec3 axis = glm::length(hinge.axis) > 1e-6f ? glm::normalize(hinge.axis) : Vec3(1, 0, 0);
            const btVector3 axisA = aW.getBasis().transpose() * toBt(joint.transform().rotation() * axis);
            btVector3 p, q;
            btPlaneSpace1(axisA, p, q);
            // Bullet's hinge turns about its frame's z axis, so the hinge axis fills the third
            // column.
            frameA.getBasis().setValue(p.x(), q.x(), axisA.x(), p.y(), q.y(), axisA.y(), p.z(), q.z(), axisA.z());
            // The same world frame seen from the other body, so the current relative pose becomes
            // the joint's rest pose.
            const btTransform frameB = bW.inverse() * aW * frameA;
            auto* h = other ? new btHingeConstraint(*self->body, *other->body, frameA, frameB)
                            : new btHingeConstraint(*self->body, frameA);
            if (hinge.useLimits) h->setLimit(glm::radians(hinge.minAngle), glm::radians(hinge.maxAngle));
            c.reset(h);
        } else {
            const btTransform frameB = bW.inverse() * aW * frameA;
            c = std::make_unique<btFixedConstraint>(*self->body, other ? *other->body : btTypedConstraint::getFixedBody(),
                                                    frameA, frameB);
        }
        // Bullet compares impulses, not forces: 500 with a step of 0.02 gives a threshold of 10.
        if (joint.breakForce < 1e30f)
            c->setBreakingImpulseThreshold(joint.breakForce * static_cast<float>(owner.scene().context().time.fixedDelta()));
        // The true stops the two joined bodies from colliding with each other.
        world.addConstraint(c.get(), true);
        j.constraint = std::move(c);
        j.a = self;
        j.b = other;
        j.inWorld = true;
    }
}

// Bullet disables a constraint that passes its threshold, which is how a break shows. Broken ones
// leave the world before listeners run.
void PhysicsWorld::Impl::checkJointBreaks() {
    auto& broken = brokenJoints;  // left empty by the step before
    for (auto& jp : joints) {
        JointSlot& j = *jp;
        if (!j.inWorld || j.constraint->isEnabled()) continue;
        world.removeConstraint(j.constraint.get());
        j.inWorld = false;
        // Keeps syncJoints from adding it again.
        j.joint->broken_ = true;
        broken.emplace_back(j.joint);
    }
    for (auto& ref : broken) {
        Joint* joint = ref.get();
        if (!joint) continue;
        SceneObject& o = joint->object();
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (auto* l = dynamic_cast<JointBreakListener*>(&o.component(i)); l && !o.component(i).destroyed())
                l->onJointBreak(*joint, joint->breakForce);
        // Tested again, since a listener may have destroyed the joint.
        if (ref) ref->scene().destroy(*ref.get());
    }
    broken.clear();
}

}  // namespace engine
