// The physics world: set-up, registration of colliders, bodies and joints, and the fixed step.
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

namespace {

const PhysicMaterial* materialOf(const btCollisionObject* o, int index) {
    ColliderSlot* s = colliderOf(o, index);
    return s ? &s->material : nullptr;
}

// Two surfaces meet: friction and bounce come from the two colliders' materials.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicMaterial* m0 = materialOf(w0->getCollisionObject(), index0);
    const PhysicMaterial* m1 = materialOf(w1->getCollisionObject(), index1);
    // Without both materials the point keeps the friction and restitution Bullet had already
    // worked out.
    if (!m0 || !m1) return false;
    cp.m_combinedFriction = PhysicMaterial::combine(m0->friction, m0->frictionCombine, m1->friction, m1->frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::combine(m0->bounciness, m0->bounceCombine, m1->bounciness, m1->bounceCombine);
    return true;
}

}  // namespace

// Reads the owner's matrix and gravity, so both must be set before this runs. The contact
// call-back is a Bullet global shared by every world in the process; that works because the
// function finds its materials through the objects it is given and keeps no state.
PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    filter.matrix = owner.matrix_;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Bullet then refreshes the bounds of active objects only, so anything static that moves needs
    // its bounds updated separately.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(toBt(owner.gravity_));
    gContactAddedCallback = &combineMaterials;
    // The contact lists of a busy street, so that a step with more touches than before does not allocate.
    pairs.reserve(256);
    fresh.reserve(256);
    events.reserve(256);
    points.reserve(1024);
    freshPoints.reserve(1024);
    raw.reserve(1024);
    scratch.contacts.reserve(16);
}

PhysicsWorld::Impl::~Impl() {
    // Constraints refer to bodies, so they leave first. The flags skip whatever was never added or
    // has already been taken out.
    for (auto& j : joints)
        if (j->inWorld) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->objectInWorld) world.removeCollisionObject(c->object.get());
}

// A binary search, valid because addCollider keeps the list sorted by id. Returns nullptr for an
// id that is no longer registered.
ColliderSlot* PhysicsWorld::Impl::slotById(std::uint64_t id) const {
    auto it = std::lower_bound(colliders.begin(), colliders.end(), id, [](auto& s, std::uint64_t v) { return s->id < v; });
    return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneSystem(scene) {
    // Every layer meets every other at first. This comes before Impl is made, since its
    // constructor reads the matrix.
    std::fill(std::begin(matrix_), std::end(matrix_), 0xFFFFFFFFu);
    impl_ = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (none in a normal teardown) must not reach back into it.
    for (auto& c : impl_->colliders) {
        c->collider->slot_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rb->slot_ = nullptr;
        b->rb->world_ = nullptr;
    }
    for (auto& j : impl_->joints) {
        j->joint->slot_ = nullptr;
        j->joint->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(Vec3 g) {
    gravity_ = g;
    impl_->world.setGravity(toBt(g));
    // Each Bullet body holds its own gravity, and the world's setter passes the new value to
    // active bodies only. Marking all of them covers the sleeping ones too.
    for (auto& b : impl_->bodies) b->propsDirty = true;
}

// Writes both rows so the matrix stays symmetric: (3, 5, false) clears bit 5 of row 3 and bit 3 of
// row 5. Layers outside 0 to 31 are ignored, as they have no row or bit.
void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    const std::uint32_t before = matrix_[a];
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
    // Symmetry makes row a enough to detect a change; repeating a setting causes no refiltering.
    if (matrix_[a] != before) impl_->refilter = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix_[a] >> b) & 1u;
}

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::contactPairCount() const {
    // Counts the pairs marked alive, which may be fewer than the list holds.
    return std::count_if(impl_->pairs.begin(), impl_->pairs.end(), [](auto& p) { return p.alive; });
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.slot_) return;
    // 0 means never numbered. A collider enabled again keeps its number, and bodies draw from the
    // same counter, so collider ids can have gaps.
    if (c.stableId_ == 0) c.stableId_ = impl_->nextId++;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->id = c.stableId_;
    c.slot_ = slot.get();
    c.world_ = this;
    auto& v = impl_->colliders;
    // Appending would break the order slotById needs: when collider 2 returns to a list holding 1
    // and 3, it must go between them.
    auto at = std::lower_bound(v.begin(), v.end(), slot->id, [](auto& s, std::uint64_t id) { return s->id < id; });
    v.insert(at, std::move(slot));
    impl_->homesDirty = true;
}

void PhysicsWorld::removeCollider(Collider& c, bool silent) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    // The erase below destroys the slot, so the contact pairs, the body and the collider's own
    // Bullet object must let go of it first.
    impl_->endPairsOf(c, silent);
    impl_->detachFromBody(*s);
    impl_->removeOwnObject(*s);
    c.slot_ = nullptr;
    auto& v = impl_->colliders;
    v.erase(std::find_if(v.begin(), v.end(), [s](auto& p) { return p.get() == s; }));
    impl_->aabbsDirty = true;
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    BodySlot& b = *slot;
    b.rb = &rb;
    b.id = impl_->nextId++;
    // Bullet's body is made before its colliders are gathered, so it starts with a small sphere as
    // its shape.
    b.placeholder = std::make_unique<btSphereShape>(0.05f);
    // Room for its colliders now, so the step that first gathers them does not allocate in play.
    b.solids.reserve(4);
    b.triggers.reserve(4);
    b.children.reserve(4);
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b.placeholder.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyTag);
    // The slot is held by unique_ptr, so this address stays good when the bodies vector grows.
    b.body->setUserPointer(&b);
    // Bullet calls combineMaterials only when at least one of the two objects carries this flag.
    b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const Transform& t = rb.transform();
    btTransform pose(toBt(t.rotation()), toBt(t.position()));
    b.body->setWorldTransform(pose);
    // Construction left the interpolation pose at the origin, so it has to be set along with the
    // world pose.
    b.body->setInterpolationWorldTransform(pose);
    // Velocities held while the body was out of the world are applied now. The component keeps
    // angular speed in degrees, so 180 becomes about 3.14 rad/s.
    b.body->setLinearVelocity(toBt(rb.pendingVelocity_));
    b.body->setAngularVelocity(toBt(glm::radians(rb.pendingAngular_)));
    b.seenVersion = t.version();
    b.layer = rb.object().layer();
    rb.slot_ = &b;
    rb.world_ = this;
    impl_->bodies.push_back(std::move(slot));
    // Keeps at least one list per body, and grows here rather than during a step.
    if (impl_->homesBefore.size() < impl_->bodies.size()) {
        impl_->homesBefore.resize(impl_->bodies.size());
        for (auto& before : impl_->homesBefore) before.reserve(4);
    }
    impl_->homesDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb, bool silent) {
    BodySlot* b = rb.slot_;
    if (!b) return;
    // Saved before the Bullet body goes, so that addBody can restore the motion when the component
    // is enabled again.
    rb.pendingVelocity_ = fromBt(b->body->getLinearVelocity());
    rb.pendingAngular_ = glm::degrees(fromBt(b->body->getAngularVelocity()));
    // A Bullet constraint holds references to its bodies and must not outlive either one. The
    // joint's slot stays registered, with no constraint and no ends.
    for (auto& j : impl_->joints)
        if (j->a == b || j->b == b) {
            if (j->inWorld) impl_->world.removeConstraint(j->constraint.get());
            j->inWorld = false;
            j->constraint.reset();
            j->a = j->b = nullptr;
        }
    for (ColliderSlot* s : b->solids) s->body = nullptr, s->hasBuilt = false;
    // Triggers have Bullet objects of their own, unlike the solids, which are part of the body's
    // shape; those objects are removed here.
    for (ColliderSlot* s : b->triggers) {
        impl_->removeOwnObject(*s);
        s->body = nullptr;
        s->hasBuilt = false;
    }
    impl_->removeBodyFromWorld(*b);
    // Its colliders become static until they are disabled too or find another body.
    if (!silent)
        for (ColliderSlot* s : b->solids) s->seenVersion = ~0u;
    rb.slot_ = nullptr;
    auto& v = impl_->bodies;
    // Destroys the slot and its Bullet body, so b and its lists must not be used after this.
    v.erase(std::find_if(v.begin(), v.end(), [b](auto& p) { return p.get() == b; }));
    impl_->homesDirty = true;
    impl_->aabbsDirty = true;
}

// Only registers the joint and builds no constraint, so it does not matter here whether its bodies
// have been added yet.
void PhysicsWorld::addJoint(Joint& j) {
    if (j.slot_) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = &j;
    j.slot_ = slot.get();
    j.world_ = this;
    impl_->joints.push_back(std::move(slot));
}

void PhysicsWorld::removeJoint(Joint& j) {
    JointSlot* s = j.slot_;
    if (!s) return;
    // The slot owns the constraint, so Bullet must drop it before the erase frees it.
    if (s->inWorld) impl_->world.removeConstraint(s->constraint.get());
    j.slot_ = nullptr;
    auto& v = impl_->joints;
    v.erase(std::find_if(v.begin(), v.end(), [s](auto& p) { return p.get() == s; }));
}

// Advances the world by one fixed step. Pending scene changes go in first; then come the
// simulation, the write-back and the joint checks. Contacts are gathered before any are
// dispatched, so call-backs run last, after the results have been written back.
void PhysicsWorld::fixedStep() {
    Impl& m = *impl_;
    // Runs before the time check, so changes are taken up even when the step has no length.
    m.sync();
    const btScalar dt = static_cast<btScalar>(scene().context().time.fixedDelta());
    if (dt <= 0) return;
    // The solver is about to change these velocities, and the speed at the start of the step
    // cannot be recovered afterwards.
    for (auto& b : m.bodies) b->preVelocity = fromBt(b->body->getLinearVelocity());
    // Zero substeps makes Bullet take dt as exactly one step instead of collecting time and
    // splitting it up.
    m.world.stepSimulation(dt, 0, dt);
    ++steps_;
    m.aabbsDirty = true;
    m.writeBack();
    m.checkJointBreaks();
    m.gatherContacts();
    m.dispatchContacts();
}

// Brings the world up to date before a query. The dirty flag is set by steps and removals, so a
// run of queries with no such change in between refreshes the bounds at most once.
void PhysicsWorld::prepareQuery() {
    Impl& m = *impl_;
    // Inside call-backs the world stays as the step left it (objects made there join at the next step).
    if (!m.dispatching) m.sync();
    if (m.aabbsDirty) {
        m.world.updateAabbs();  // moving bodies; static colliders refresh their bounds when they move
        m.aabbsDirty = false;
    }
}

}  // namespace engine
