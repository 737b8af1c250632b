#pragma once
// Private to engine/physics (never included by game code): the Bullet side of the physics world, the
// per-collider, per-body and per-joint records, and conversions between engine and Bullet values.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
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

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::LayerFilter filter;

    std::vector<std::unique_ptr<physics_detail::ColliderSlot>> colliders;  // stable-id order
    std::vector<std::unique_ptr<physics_detail::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics_detail::JointSlot>> joints;
    std::uint64_t nextId = 1;
    bool homesDirty = true;   // a body or collider came or went: colliders find their bodies again
    bool aabbsDirty = true;   // queries must refresh bounds first
    bool refilter = false;    // the layer matrix changed

    // Contacts of the last step and the call-backs being delivered.
    std::vector<physics_detail::PairState> pairs, fresh;
    std::vector<physics_detail::PointRec> points, freshPoints;
    struct RawPoint {
        physics_detail::PairKey key;
        std::uint32_t seq;
        physics_detail::ColliderSlot* a;
        physics_detail::ColliderSlot* b;
        physics_detail::PointRec rec;
    };
    std::vector<RawPoint> raw;
    std::vector<physics_detail::ContactEvent> events;
    bool dispatching = false;
    Collision scratch;

    // physics_world_sync.cpp
    void sync();
    void resolveHomes();
    static physics_detail::BodySlot* findHome(SceneObject& obj);
    void syncCollider(physics_detail::ColliderSlot& s);
    void syncBody(physics_detail::BodySlot& b);
    void rebuildBody(physics_detail::BodySlot& b);
    void applyBodyProps(physics_detail::BodySlot& b);
    void syncJoints();
    void writeBack();
    void detachFromBody(physics_detail::ColliderSlot& s);
    void removeOwnObject(physics_detail::ColliderSlot& s);
    void removeBodyFromWorld(physics_detail::BodySlot& b);
    void retireCollider(physics_detail::ColliderSlot& s);
    void reAddAll();
    void checkJointBreaks();

    // physics_world_contacts.cpp
    void gatherContacts();
    void carryOver();
    void dispatchContacts();
    /// Ends every pair of this collider: exits to the other sides, now or (inside call-backs) in order.
    void endPairsOf(Collider& c, bool silent);
    void deliver(const physics_detail::ContactEvent& e);
    bool sideAlive(Collider* c);

    physics_detail::ColliderSlot* slotById(std::uint64_t id) const;
};

namespace physics_detail {
/// Builds the Bullet shape of a collider from its description and world scale; false when it has none.
bool buildShape(ColliderSlot& s, const ColliderShape& shape, Vec3 scale, bool convex);
/// The collider a contact point or query hit belongs to.
ColliderSlot* colliderOf(const btCollisionObject* object, int childIndex);
/// The world's rule for pairs that may touch (also used by queries for the layer test).
bool mayTouch(const btCollisionObject* a, const btCollisionObject* b, const std::uint32_t* matrix);
}  // namespace physics_detail

}  // namespace engine
