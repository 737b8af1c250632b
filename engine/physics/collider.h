#pragma once
// The base of every collider: a volume on a scene object that the physics world collides. A collider
// belongs to the nearest enabled Rigidbody on its object or above it (solid colliders of one body form one
// compound body); without one it is static. Triggers report overlaps instead of colliding.
#include <cstdint>

#include "engine/physics/collider_shape.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail { struct ColliderSlot; }

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    PhysicMaterial material;

    void onEnable() override;
    void onDisable() override;
    void fields(Fields& f) override;

    /// The volume in the object's local space (before scale). Read every fixed step: changes to the
    /// fields are picked up by the next step.
    virtual ColliderShape shape() const = 0;
    /// The body this collider moves with (nullptr: static, or not in the world while disabled).
    Rigidbody* attachedRigidbody() const;
    /// Stable number given when first enabled, in enabling order; contact call-backs are ordered by it.
    std::uint64_t stableId() const { return stableId_; }
    /// World-space axis-aligned bounds as the physics world last saw them (zero size when not in the world).
    void bounds(Vec3& min, Vec3& max) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
    std::uint64_t stableId_ = 0;
};

}  // namespace engine
