#pragma once
// Private to engine/physics (never included by game code): the Bullet side of the physics world.
#include "engine/physics/bullet_slots.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (about 4 MB, every page touched
    // up front); a street has a few dozen bodies, and a full pool falls back to the heap.
    btDefaultCollisionConfiguration config{[] {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::LayerFilter filter;

    std::vector<std::unique_ptr<physics_detail::ColliderSlot>> colliders;  // stable-id order
    std::vector<std::unique_ptr<physics_detail::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics_detail::JointSlot>> joints;
    std::vector<Ref<Joint>> brokenJoints;  // checkJointBreaks' working list, kept between steps
    std::uint64_t nextId = 1;
    bool homesDirty = true;   // a body or collider came or went: colliders find their bodies again
    bool aabbsDirty = true;   // queries must refresh bounds first
    bool refilter = false;    // the layer matrix changed
    std::vector<std::vector<physics_detail::ColliderSlot*>> homesBefore;  // resolveHomes' scratch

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
    bool dispatching = false;  // delivering call-backs: removals queue their exits
    bool syncing = false;      // inside sync(): exits wait until it is done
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
    /// Delivers the queued events (more may be queued while they go out).
    void flushEvents();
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
