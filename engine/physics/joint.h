#pragma once
// The base of the joints: ties the Rigidbody on this object to `connectedBody` (or to the world when it is
// empty). A joint whose reaction force passes `breakForce` breaks: every component on the object that is a
// JointBreakListener hears onJointBreak, and the joint component is destroyed.
#include <limits>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail { struct JointSlot; }

class Joint;

/// Implemented by components that want to know when a joint on their object breaks.
class JointBreakListener {
public:
    virtual ~JointBreakListener() = default;
    /// `breakForce` is the threshold the joint passed (newtons).
    virtual void onJointBreak(Joint& joint, float breakForce) = 0;
};

class Joint : public Component {
public:
    ~Joint() override;
    Ref<Rigidbody> connectedBody;
    /// Pivot in this object's local space (scaled by the object).
    Vec3 anchor{0.f};
    /// Newtons; the default (the largest float) never breaks.
    float breakForce = std::numeric_limits<float>::max();

    void onEnable() override;
    void onDisable() override;
    void fields(Fields& f) override;
    bool broken() const { return broken_; }

protected:
    /// For the world: joint kind.
    enum class Kind { Fixed, Hinge };
    virtual Kind kind() const = 0;
    const physics_detail::JointSlot* jointSlot() const { return slot_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::JointSlot* slot_ = nullptr;
    bool broken_ = false;
};

}  // namespace engine
