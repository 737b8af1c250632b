// Ray casts, sphere casts and overlap tests against the world as the last step (and any later moves of
// kinematic and static colliders) left it.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kFarAway = 1e4f;  // "no limit" for sweeps, in metres

// Used twice per query: acceptsObject drops whole objects early, then accepts judges the exact
// collider once the hit part is known. The second test is needed because a body passes the first
// as soon as one of its colliders does.
struct Filter {
    LayerMask mask;
    QueryTriggers triggers;
    bool accepts(const ColliderSlot* s) const {
        if (!s || s->retired || !s->shapeValid) return false;
        if (s->trigger && triggers == QueryTriggers::Ignore) return false;
        // The & 31 keeps the shift within the mask's 32 bits. Layer 3 with mask 8 passes, since 8
        // >> 3 is 1.
        return (mask >> (s->collider->object().layer() & 31)) & 1u;
    }
    // Broad test on the collision object (a body passes when any of its colliders might).
    bool acceptsObject(const btCollisionObject* o) const {
        // The tag says which type the user pointer has, so it must be read before the cast. An
        // object with neither tag is refused.
        if (o->getUserIndex() == kColliderTag) return accepts(static_cast<const ColliderSlot*>(o->getUserPointer()));
        if (o->getUserIndex() == kBodyTag) {
            for (const ColliderSlot* s : static_cast<const BodySlot*>(o->getUserPointer())->children)
                if (accepts(s)) return true;
        }
        return false;
    }
};

RaycastHit hitFor(ColliderSlot* s, Vec3 point, Vec3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    // A zero normal is passed on as it is, since normalizing it would give NaN.
    h.normal = glm::length(normal) > 0 ? glm::normalize(normal) : normal;
    h.distance = distance;
    h.collider = s->collider;
    h.rigidbody = s->body ? s->body->rb : nullptr;
    h.object = &s->collider->object();
    return h;
}

// For a compound shape Bullet puts the child's index into m_triangleIndex. A body that uses its
// single collider's shape directly may come without this info, hence -1.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// m_closestHitFraction is left as it was, so the ray isn't shortened and hits arrive in Bullet's
// visiting order, not by distance. Sorting or choosing the nearest is done on our side.
struct RayAll : btCollisionWorld::RayResultCallback {
    Filter filter;
    Vec3 origin, dir;
    float length;
    std::vector<RaycastHit> hits;
    /// Keep only the first hit in the order raycastAll sorts them (nearest, then the lower stable id).
    bool nearestOnly = false;
    std::optional<RaycastHit> nearest;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const btCollisionObject* o = r.m_collisionObject;
        ColliderSlot* s = colliderOf(o, o->getUserIndex() == kBodyTag ? childOf(r.m_localShapeInfo) : -1);
        if (!filter.accepts(s)) return m_closestHitFraction;
        // Bullet may give the normal in the object's own space; it is then rotated into the world.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray: 0.25 of a length of 8 is a distance of 2.
        // This needs dir to be a unit vector.
        const float d = r.m_hitFraction * length;
        if (nearestOnly) {
            RaycastHit hit = hitFor(s, origin + dir * d, fromBt(n), d);
            // On equal distances the lower stable id wins, so the answer doesn't depend on the
            // order of visits.
            if (!nearest || hit.distance < nearest->distance ||
                (hit.distance == nearest->distance && hit.collider->stableId() < nearest->collider->stableId()))
                nearest = hit;
        } else {
            hits.push_back(hitFor(s, origin + dir * d, fromBt(n), d));
        }
        m_collisionObject = o;
        return m_closestHitFraction;  // keep going: every hit
    }
};

// Unlike RayAll, this lowers the fraction with each accepted hit, so farther ones are refused from
// then on.
struct SweepClosest : btCollisionWorld::ConvexResultCallback {
    Filter filter;
    Vec3 origin, dir;
    float length;
    std::optional<RaycastHit> hit;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        ColliderSlot* s = colliderOf(o, o->getUserIndex() == kBodyTag ? childOf(r.m_localShapeInfo) : -1);
        if (!filter.accepts(s) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // Bullet gives a sweep's m_hitPointLocal in world space, so it isn't transformed. The
        // distance is how far the sphere's centre travelled, not how far the touched point lies
        // from the origin.
        hit = hitFor(s, fromBt(r.m_hitPointLocal), fromBt(n), r.m_hitFraction * length);
        return r.m_hitFraction;
    }
};

// One collider can be reported once per contact point, so found may hold duplicates that
// overlapSphere removes.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Filter filter;
    std::vector<ColliderSlot*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.acceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points that are still a little apart; a positive distance is such a
        // gap, not an overlap.
        if (cp.getDistance() > 0.f) return 0;
        // The query sphere is one of the two; the other is a collider.
        const bool firstIsQuery = w0->getCollisionObject()->getUserIndex() == kNoTag;
        const btCollisionObject* o = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        ColliderSlot* s = colliderOf(o, o->getUserIndex() == kBodyTag ? index : -1);
        if (filter.accepts(s)) found.push_back(s);
        return 0;
    }
};

// Makes the direction unit and caps the range in place. Direction (0,0,5) without a limit becomes
// (0,0,1) with 10000. The tests are written as !(x > y) so that NaN fails them as well as zero and
// negative values. On false the caller returns no hit.
bool prepareRay(Vec3& direction, float& maxDistance) {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0.f)) return false;
    direction /= len;
    if (!std::isfinite(maxDistance) || maxDistance > kFarAway) maxDistance = kFarAway;
    return true;
}

/// Casts `cb`'s ray (a direction already made unit by prepareRay) through the world.
void castRay(btCollisionWorld& world, RayAll& cb, Vec3 origin, Vec3 direction, float maxDistance, Filter filter) {
    cb.filter = filter;
    cb.origin = origin;
    cb.dir = direction;
    // Must match the length of the ray tested below, because hits turn their fractions into
    // distances with it.
    cb.length = maxDistance;
    world.rayTest(toBt(origin), toBt(origin + direction * maxDistance), cb);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    if (!prepareRay(direction, maxDistance)) return {};
    prepareQuery();
    RayAll cb;
    castRay(impl_->world, cb, origin, direction, maxDistance, {mask, triggers});
    // The id settles ties, so the list comes out the same on each run.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->stableId() < b.collider->stableId();
    });
    return std::move(cb.hits);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    // The nearest of raycastAll's hits, found without making the list.
    if (!prepareRay(direction, maxDistance)) return std::nullopt;
    prepareQuery();
    RayAll cb;
    cb.nearestOnly = true;
    castRay(impl_->world, cb, origin, direction, maxDistance, {mask, triggers});
    return cb.nearest;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
    // A zero radius yields no hit rather than acting as a ray.
    if (!prepareRay(direction, maxDistance) || !(radius > 0.f)) return std::nullopt;
    prepareQuery();
    btSphereShape sphere(radius);
    SweepClosest cb;
    cb.filter = {mask, triggers};
    cb.origin = origin;
    cb.dir = direction;
    cb.length = maxDistance;
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + direction * maxDistance));
    impl_->world.convexSweepTest(&sphere, from, to, cb);
    return cb.hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!(radius > 0.f)) return {};
    prepareQuery();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    // The probe stays out of the world. Its tag is how Overlaps tells it from the collider, since
    // Bullet may pass the two in either order.
    probe.setUserIndex(kNoTag);
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Overlaps cb;
    cb.filter = {mask, triggers};
    impl_->world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    // unique removes neighbours only, so it depends on the sort above: 7, 3, 7 becomes 3, 7, 7 and
    // then 3, 7.
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderSlot* s : cb.found) out.push_back(s->collider);
    return out;
}

}  // namespace engine
