#pragma once
// A body the physics world moves: dynamic (gravity, forces, contacts move it and it writes its pose back
// to the transform after each step) or kinematic (it follows its transform, or movePosition/moveRotation,
// and pushes dynamic bodies out of the way). Its colliders are those on its object and on children that
// have no Rigidbody of their own. The centre of mass is the object's origin.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail { struct BodySlot; }

/// How a force argument is read: Force (newtons, over the step), Acceleration (m/s², mass ignored, over the
/// step), Impulse (N·s, at once), VelocityChange (m/s, at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
std::span<const char* const> enumNames(ForceMode);

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;
    void fields(Fields& f) override;

    float mass() const { return mass_; }
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Linear drag: the velocity loses about drag × delta of itself per step (0: none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    /// Locks world axes of motion (x, y, z) and of rotation.
    void setFreezePosition(bool x, bool y, bool z);
    void setFreezeRotation(bool x, bool y, bool z);
    bool freezesPosition(int axis) const { return freezePos_[axis]; }
    bool freezesRotation(int axis) const { return freezeRot_[axis]; }

    /// World velocity in m/s (kinematic bodies: the velocity of their last move).
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// World angular velocity in degrees per second about each axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);
    /// Velocity of a world point that moves with the body.
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` that falls off linearly to nothing at `radius` (radius 0: no fall-off).
    /// upwardsModifier lowers the explosion's centre by that much, so bodies are also thrown up.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0.f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    /// Moves the body to this pose in the next step (kinematic bodies sweep there and push what is in the
    /// way; dynamic bodies are placed there). The transform follows after the step.
    void movePosition(Vec3 worldPosition);
    void moveRotation(Quat worldRotation);
    /// The body's pose as the physics world holds it.
    Vec3 position() const;
    Quat rotation() const;

private:
    friend class PhysicsWorld;
    void applyVelocityChange(Vec3 dv);
    float mass_ = 1.f, drag_ = 0.f, angularDrag_ = 0.05f;
    bool kinematic_ = false, useGravity_ = true;
    bool freezePos_[3] = {false, false, false}, freezeRot_[3] = {false, false, false};
    // Kept while the body is not in the world, applied when it enters.
    Vec3 pendingVelocity_{0.f}, pendingAngular_{0.f};
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace engine
