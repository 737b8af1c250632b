#pragma once
// Private to engine/physics (never included by game code): the Bullet-side records of colliders, bodies,
// joints and touching pairs, and conversions between engine and Bullet values.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// btCollisionObject::getUserIndex() tells which record its user pointer holds.
enum TagKind : int { kNoTag = 0, kColliderTag = 1, kBodyTag = 2 };

struct BodySlot;

struct ColliderSlot {
    Collider* collider = nullptr;
    std::uint64_t id = 0;
    /// The body it moves with: a solid collider is part of that body's shape, a trigger follows it.
    BodySlot* body = nullptr;
    int childIndex = -1;  // place in the body's compound shape
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    // The shape replaced in this sync, freed at its end.
    std::unique_ptr<btCollisionShape> oldShape;
    std::unique_ptr<btTriangleIndexVertexArray> oldArray;
    std::vector<btScalar> oldVertices;
    std::vector<int> oldIndices;
    /// Pose of the shape relative to the body (body-attached colliders).
    btTransform offset = btTransform::getIdentity();
    /// Own collision object: static colliders and triggers.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    // What the shape was built from, to notice changes.
    ColliderShape built;
    Vec3 builtScale{1.f};
    bool builtConvex = false;
    unsigned seenVersion = ~0u;
    const SceneObject* parentSeen = nullptr;
    int layer = 0;
    bool trigger = false;
    PhysicMaterial material;
    bool retired = false;  // its object is being destroyed: out of the world until its onDisable
    bool hasBuilt = false;
    bool shapeValid = false;
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a body without colliders still falls
    std::vector<ColliderSlot*> solids, triggers;
    std::vector<ColliderSlot*> children;  // solids with a shape, in the order of the body's shape parts
    bool inWorld = false;
    bool appliedKinematic = false;
    bool shapeDirty = true;
    bool propsDirty = true;
    bool retired = false;
    unsigned seenVersion = ~0u;
    int layer = 0;
    Vec3 preVelocity{0.f};
    bool movePos = false, moveRot = false;
    btVector3 targetPos{0, 0, 0};
    btQuaternion targetRot = btQuaternion::getIdentity();
};

struct JointSlot {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* a = nullptr;
    BodySlot* b = nullptr;  // nullptr: the world
    bool inWorld = false;
};

/// A pair of touching colliders, a before b in stable-id order.
struct PairKey {
    std::uint64_t a = 0, b = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

struct PointRec {
    Vec3 onA{0.f}, onB{0.f};
    Vec3 normalBtoA{0.f};
    float distance = 0;
    float impulse = 0;
};

struct PairState {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    bool asleep = false;  // both bodies sleep: no stay call-backs
    bool alive = true;    // false once one side left inside the call-backs
    bool entered = false; // its enter call-back has gone out (so an exit must follow)
    int missed = 0;       // steps kept without a contact from Bullet
    std::uint32_t firstPoint = 0, pointCount = 0;
    Vec3 velA{0.f}, velB{0.f};
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind;
    bool trigger;
    Collider* a;
    Collider* b;
    int pair;  // index into the current pairs, -1 for an exit
    bool toA = true, toB = true;
};

/// Keeps pairs apart that the layer matrix or the trigger rules say never touch.
struct LayerFilter : btOverlapFilterCallback {
    const std::uint32_t* matrix = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace engine::physics_detail
