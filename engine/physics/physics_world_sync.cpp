// Keeping the Bullet world and the scene in step: colliders and bodies join, follow their transforms and
// rebuild their shapes before a step; dynamic bodies write their poses back after it.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

namespace {

}  // namespace

// Climbs from the object itself towards the root, and the nearest Rigidbody that is registered and
// not retired wins; others are passed over. Null means that the collider stands on its own as a
// static one.
BodySlot* PhysicsWorld::Impl::findHome(SceneObject& obj) {
    for (SceneObject* o = &obj; o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(&o->component(i)))
                if (rb->slot_ && !rb->slot_->retired) return rb->slot_;
    return nullptr;
}

namespace {

bool samePose(const btTransform& a, const btTransform& b) {
    // Compares squared lengths: 1e-10 allows a distance of 0.00001.
    if ((a.getOrigin() - b.getOrigin()).length2() > 1e-10f) return false;
    // The absolute value matters because q and -q are the same rotation, though their dot product
    // is -1.
    return std::abs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-7f;
}

bool isIdentity(const btTransform& t) { return samePose(t, btTransform::getIdentity()); }

// Pose of the collider's shape relative to its body's object (position and rotation, no scale).
btTransform relativePose(const Collider& c, const Rigidbody& rb, Vec3 center) {
    const Transform& host = rb.transform();
    const Quat inv = glm::inverse(host.rotation());
    // The host's scale is left out on purpose: with an unrotated host at (1,0,0) and the centre at
    // world (3,0,0), the offset is (2,0,0) whatever the scale. The shape already has the scale
    // built in.
    const Vec3 pos = inv * (c.transform().transformPoint(center) - host.position());
    return btTransform(toBt(inv * c.transform().rotation()), toBt(pos));
}

// Bullet multiplies velocity by (1 - damping)^dt, while drag should leave 1 - dt * drag per step,
// so this solves for the damping. Drag 2 with dt 0.02 keeps 0.96 per step; 0.96^50 is about 0.13,
// so the damping is about 0.87. A drag of 1/dt or more gives 1, a full stop.
float dampingFor(float drag, double dt) {
    if (drag <= 0.f || dt <= 0.0) return 0.f;
    const double keep = std::max(0.0, 1.0 - dt * drag);
    return static_cast<float>(std::clamp(1.0 - std::pow(keep, 1.0 / dt), 0.0, 1.0));
}

}  // namespace

// The order matters: colliders go first because they mark bodies whose shape must change, bodies
// then rebuild and join the world, and joints need bodies that are already in it.
void PhysicsWorld::Impl::sync() {
    if (syncing) return;
    syncing = true;
    if (refilter) reAddAll();
    // Turning a collider into a trigger or back moves it between its body's shape and an object of
    // its own, so homes are worked out again.
    for (auto& c : colliders)
        if (!c->retired && c->collider->isTrigger != c->trigger) homesDirty = true;
    if (homesDirty) resolveHomes();
    for (auto& c : colliders)
        if (!c->retired) syncCollider(*c);
    for (auto& b : bodies)
        if (!b->retired) syncBody(*b);
    syncJoints();
    // Replaced shapes are freed only now, because bodies may have used them until syncBody rebuilt
    // their own shape.
    for (auto& c : colliders) {
        if (!c->oldShape && !c->oldArray) continue;
        c->oldShape.reset();
        c->oldArray.reset();
        c->oldVertices.clear();
        c->oldIndices.clear();
    }
    // Cleared before the flush, because call-backs run there and sync returns at once while this
    // is set.
    syncing = false;
    // Colliders retired above (their objects are being destroyed) leave now: the others hear their exits.
    if (!events.empty() && !dispatching) flushEvents();
}

// Fills the lists of every body from scratch, then rebuilds those whose solids differ from before.
// Changes among triggers need no rebuild, as triggers aren't part of a body's shape.
void PhysicsWorld::Impl::resolveHomes() {
    homesDirty = false;
    // What each body had, to see whose shape must be rebuilt (kept between calls for its storage).
    std::vector<std::vector<ColliderSlot*>>& before = homesBefore;
    if (before.size() < bodies.size()) before.resize(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        before[i].assign(bodies[i]->solids.begin(), bodies[i]->solids.end());
        bodies[i]->solids.clear();
        bodies[i]->triggers.clear();
    }
    for (auto& cp : colliders) {
        ColliderSlot& s = *cp;
        if (s.retired) continue;
        BodySlot* home = findHome(s.collider->object());
        const bool trigger = s.collider->isTrigger;
        // The object's static, kinematic and trigger flags are set only when it is created, so the
        // old one is dropped. Clearing hasBuilt and seenVersion makes syncCollider build the shape
        // and place it anew.
        if (home != s.body || trigger != s.trigger) {
            removeOwnObject(s);
            s.body = home;
            s.trigger = trigger;
            s.hasBuilt = false;
            s.seenVersion = ~0u;
        }
        s.parentSeen = s.collider->object().parent();
        if (home) (trigger ? home->triggers : home->solids).push_back(&s);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->solids != before[i]) {
            bodies[i]->shapeDirty = true;
            // Rebuild now: the old shape may name colliders that left.
            rebuildBody(*bodies[i]);
        }
}

// Takes one of two paths. A solid on a body has no object of its own and just keeps its shape and
// offset ready for rebuildBody. A trigger, or a collider without a body, gets its own collision
// object here.
void PhysicsWorld::Impl::syncCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    SceneObject& o = c.object();
    if (o.destroyRequested()) {
        retireCollider(s);
        return;
    }
    const Transform& t = o.transform();
    const unsigned version = t.version();
    const bool moved = version != s.seenVersion;
    if (moved && o.parent() != s.parentSeen) homesDirty = true;  // re-parented: find its body next step
    const ColliderShape sh = c.shape();
    // Bullet's triangle meshes are meant for objects that don't move, so a collider with a body
    // gets a convex shape.
    const bool convex = sh.convex || s.body != nullptr;
    const Vec3 scale = (moved || !s.hasBuilt) ? t.lossyScale() : s.builtScale;
    const bool solidOnBody = s.body && !s.trigger;
    bool rebuilt = false;
    if (!s.hasBuilt || !(sh == s.built) || convex != s.builtConvex || scale != s.builtScale) {
        // Out of the world while its shape is replaced; it is added again further on, with new
        // bounds and pairs.
        if (s.objectInWorld) {
            world.removeCollisionObject(s.object.get());
            s.objectInWorld = false;
        }
        s.shapeValid = buildShape(s, sh, scale, convex);
        s.built = sh;
        s.builtScale = scale;
        s.builtConvex = convex;
        s.hasBuilt = true;
        rebuilt = true;
        if (solidOnBody) s.body->shapeDirty = true;
    }
    s.material = c.material;
    if (o.layer() != s.layer) {
        s.layer = o.layer();
        if (s.objectInWorld) {  // new pairs under the new layer
            world.removeCollisionObject(s.object.get());
            s.objectInWorld = false;
        }
    }
    s.seenVersion = version;
    if (solidOnBody) {
        if (moved || rebuilt) {
            const btTransform off = relativePose(c, *s.body->rb, sh.kind == ColliderShape::Kind::Mesh ? Vec3(0.f) : sh.center);
            // Moving the body's object also changes the version of the colliders under it, but not
            // their offset. Without this test a body would be rebuilt whenever it was moved.
            if (!samePose(off, s.offset)) {
                s.offset = off;
                s.body->shapeDirty = true;
            }
        }
        return;
    }
    if (!s.shapeValid) {
        removeOwnObject(s);
        return;
    }
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserIndex(kColliderTag);
        s.object->setUserPointer(&s);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        flags |= s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        s.object->setCollisionFlags(flags);
        // Triggers stay awake so they notice sleeping bodies; static solids sleep.
        s.object->forceActivationState(s.trigger || s.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        s.object->setCollisionShape(s.shape.get());
        // Makes the placing code below treat a new object like a changed one.
        rebuilt = true;
    } else if (rebuilt) {
        s.object->setCollisionShape(s.shape.get());
    }
    const Vec3 center = sh.kind == ColliderShape::Kind::Mesh ? Vec3(0.f) : sh.center;
    if (s.body) {
        if (moved || rebuilt) s.offset = relativePose(c, *s.body->rb, center);
        return;  // placed with its body in syncBody
    }
    if (moved || rebuilt || !s.objectInWorld) {
        const btTransform pose(toBt(t.rotation()), toBt(t.transformPoint(center)));
        // A transform written with the pose it had (a parent touched, a clip holding still) leaves the
        // broadphase alone: only a collider that really moved is placed again.
        if (rebuilt || !s.objectInWorld || !(pose == s.object->getWorldTransform())) {
            s.object->setWorldTransform(pose);
            if (s.objectInWorld) world.updateSingleAabb(s.object.get());
        }
    }
    if (!s.objectInWorld) {
        world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        s.objectInWorld = true;
    }
}

// Takes the body out of the world first, since Bullet holds bounds and pairs made for the old
// shape; syncBody puts it back. childIndex must equal the place in the compound, because hits are
// traced to colliders by it. If the second of three solids has no valid shape, the first and third
// get 0 and 1.
void PhysicsWorld::Impl::rebuildBody(BodySlot& b) {
    removeBodyFromWorld(b);
    b.children.clear();
    for (ColliderSlot* s : b.solids)
        if (s->shapeValid && s->shape) b.children.push_back(s);
    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    if (b.children.empty()) {
        // A Bullet body needs some shape; applyBodyProps turns off contact response for this one.
        shape = b.placeholder.get();
    } else if (b.children.size() == 1 && isIdentity(b.children[0]->offset)) {
        shape = b.children[0]->shape.get();
        b.children[0]->childIndex = 0;
    } else {
        // The first argument asks for a bounds tree, used from five children up; the second
        // reserves room.
        compound = std::make_unique<btCompoundShape>(b.children.size() > 4, static_cast<int>(b.children.size()));
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            compound->addChildShape(b.children[i]->offset, b.children[i]->shape.get());
            b.children[i]->childIndex = static_cast<int>(i);
        }
        shape = compound.get();
    }
    b.body->setCollisionShape(shape);
    b.compound = std::move(compound);  // the old compound goes only once the body no longer uses it
    b.shapeDirty = false;
    // Inertia and the sweep sizes come from the shape, so they must be worked out again.
    b.propsDirty = true;
}

void PhysicsWorld::Impl::applyBodyProps(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool kinematic = rb.kinematic_;
    if (kinematic != b.appliedKinematic) removeBodyFromWorld(b);  // re-added with pairs for its new kind
    b.appliedKinematic = kinematic;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // Bullet takes mass 0 as static, so a dynamic body gets at least a tiny mass.
        const btScalar mass = std::max(rb.mass_, 1e-4f);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        // Left over from a kinematic phase. It must be forced, as Bullet's plain setter doesn't
        // replace this state, and the body could not fall asleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // Comes after setMassProps because Bullet stores gravity as a force made from the mass. The
    // flag keeps the world from putting its own gravity back when the body is added.
    if (rb.useGravity_ && !kinematic) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const double dt = owner.scene().context().time.fixedDelta();
    body.setDamping(dampingFor(rb.drag_, dt), dampingFor(rb.angularDrag_, dt));
    body.setLinearFactor(btVector3(rb.freezePos_[0] ? 0 : 1, rb.freezePos_[1] ? 0 : 1, rb.freezePos_[2] ? 0 : 1));
    body.setAngularFactor(btVector3(rb.freezeRot_[0] ? 0 : 1, rb.freezeRot_[1] ? 0 : 1, rb.freezeRot_[2] ? 0 : 1));
    body.setSleepingThresholds(0.1f, 0.1f);
    if (!kinematic && !b.children.empty()) {
        // Fast small bodies (a struck ball) would pass through thin boards in one step: sweep them.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        // With a smallest side of 0.1, the sweep starts once a step moves the body more than 0.05,
        // using a sphere of radius 0.04 that fits inside it.
        const btScalar smallest = std::min({ext.x(), ext.y(), ext.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        body.setCcdMotionThreshold(0);
    }
    b.propsDirty = false;
}

// The shape comes before the properties, which read it, and the pose is set before the body is
// added, so it enters the world in the right place.
void PhysicsWorld::Impl::syncBody(BodySlot& b) {
    Rigidbody& rb = *b.rb;
    SceneObject& o = rb.object();
    if (o.destroyRequested()) {
        removeBodyFromWorld(b);
        for (ColliderSlot* s : b.triggers) removeOwnObject(*s);
        b.retired = true;
        return;
    }
    if (b.shapeDirty) rebuildBody(b);
    if (b.propsDirty) applyBodyProps(b);
    if (o.layer() != b.layer) {
        b.layer = o.layer();
        removeBodyFromWorld(b);
    }
    btRigidBody& body = *b.body;
    const Transform& t = o.transform();
    const unsigned version = t.version();
    // A requested move wins over a changed transform, and whichever part wasn't requested stays as
    // the body has it.
    if (b.movePos || b.moveRot) {
        btTransform target = body.getWorldTransform();
        if (b.movePos) target.setOrigin(b.targetPos);
        if (b.moveRot) target.setRotation(b.targetRot);
        body.setWorldTransform(target);
        // Bullet derives a kinematic body's velocity from the gap between its interpolation pose
        // and its new pose. That gap is left in place so the body pushes what it meets; a dynamic
        // body is simply put there.
        if (!b.appliedKinematic) {
            body.setInterpolationWorldTransform(target);
            body.activate(true);
        }
    } else if (version != b.seenVersion) {
        const btTransform pose(toBt(t.rotation()), toBt(t.position()));
        body.setWorldTransform(pose);
        if (!b.appliedKinematic) {
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
        }
    }
    b.seenVersion = version;
    if (!b.inWorld) {
        // A body just joining has no earlier pose to move from; without this the jump would count
        // as velocity.
        if (b.appliedKinematic) body.setInterpolationWorldTransform(body.getWorldTransform());
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (!rb.useGravity_ || b.appliedKinematic) body.setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
    }
    for (ColliderSlot* s : b.triggers) {
        if (!s->object || !s->shapeValid) continue;
        // Done after the body has its pose: a body at (0,2,0) with offset (0,1,0) puts the trigger
        // at (0,3,0).
        s->object->setWorldTransform(body.getWorldTransform() * s->offset);
        if (!s->objectInWorld) {
            world.addCollisionObject(s->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            s->objectInWorld = true;
        }
    }
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodySlot& b = *bp;
        if (!b.inWorld || b.retired) continue;
        const bool moveTarget = b.movePos || b.moveRot;
        b.movePos = b.moveRot = false;
        // A kinematic body follows its transform, so it is written back only after a requested
        // move. A sleeping dynamic body hasn't moved.
        if (b.appliedKinematic ? !moveTarget : !b.body->isActive()) continue;
        Transform& t = b.rb->transform();
        const btTransform& w = b.body->getWorldTransform();
        // This raises the transform's version. The new versions are noted below, or the next sync
        // would take the write for an outside move and wake the body.
        t.setPositionAndRotation(fromBt(w.getOrigin()), fromBt(w.getRotation()));
        // The colliders moved with it: nothing to rebuild.
        b.seenVersion = t.version();
        for (ColliderSlot* s : b.solids) s->seenVersion = s->collider->transform().version();
        for (ColliderSlot* s : b.triggers) s->seenVersion = s->collider->transform().version();
    }
}

void PhysicsWorld::Impl::detachFromBody(ColliderSlot& s) {
    BodySlot* b = s.body;
    if (!b) return;
    s.body = nullptr;
    std::erase(b->triggers, &s);
    if (std::erase(b->solids, &s) > 0) rebuildBody(*b);  // at once: its shape is about to go
}

void PhysicsWorld::Impl::removeOwnObject(ColliderSlot& s) {
    // The world holds a plain pointer, so the object leaves it before being deleted.
    if (s.objectInWorld) world.removeCollisionObject(s.object.get());
    s.objectInWorld = false;
    s.object.reset();
}

void PhysicsWorld::Impl::removeBodyFromWorld(BodySlot& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Marked first, so exit call-backs that lead back here find nothing more to do. The slot stays in
// the list, where sync passes over it.
void PhysicsWorld::Impl::retireCollider(ColliderSlot& s) {
    if (s.retired) return;
    s.retired = true;
    endPairsOf(*s.collider, false);
    detachFromBody(s);
    removeOwnObject(s);
}

// Empties the world of colliders' own objects and bodies. The later passes of the same sync add
// them again, which makes Bullet form its pairs anew.
void PhysicsWorld::Impl::reAddAll() {
    refilter = false;
    for (auto& c : colliders)
        if (c->objectInWorld) {
            world.removeCollisionObject(c->object.get());
            c->objectInWorld = false;
        }
    for (auto& b : bodies) removeBodyFromWorld(*b);
}

}  // namespace engine
