// Bullet shapes from collider descriptions, and the rules that say which collision objects may touch.
#include <algorithm>

#include "engine/app/log.h"
#include "engine/physics/bullet_world.h"
#include "engine/scene/scene_object.h"

namespace engine::physics_detail {

namespace {

// Lower bound for scaled dimensions, so a zero size or scale gives a very thin shape instead of a
// degenerate one.
constexpr float kMinSize = 1e-4f;
// Bullet rounds convex shapes by a margin; keep it small against the shape so small balls stay exact.
float marginFor(float smallestHalf) { return std::clamp(smallestHalf * 0.2f, 0.001f, 0.04f); }

template <class X, class Y, class Z, class... A>
btCollisionShape* byAxis(int axis, A... args) {
    if (axis == 0) return new X(args...);
    if (axis == 2) return new Z(args...);
    return new Y(args...);
}

// Fills s.shape from a mesh, either as the hull of its vertices, with the indices ignored, or as a
// triangle mesh. On false s.shape stays empty, as buildShape has already moved the old one out.
bool buildMesh(ColliderSlot& s, const MeshData& m, Vec3 scale, bool convex, const std::string& where) {
    if (m.vertices.empty()) return false;
    if (convex) {
        auto* hull = new btConvexHullShape();
        for (const Vec3& v : m.vertices) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        btVector3 lo, hi;
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = (hi - lo) * 0.5f;
        hull->setMargin(std::min(0.01f, marginFor(std::min({ext.x(), ext.y(), ext.z()}))));
        s.shape.reset(hull);
        return true;
    }
    const std::size_t tris = m.indices.size() / 3;
    // Seven indices would give two triangles and one index left over; such a mesh is refused, not
    // cut short.
    if (tris == 0 || m.indices.size() % 3 != 0) {
        logLine("MeshCollider on " + where + ": the mesh has no whole triangles; it does not collide");
        return false;
    }
    // Bullet reads vertices through these indices without checking them, so a bad one must be
    // stopped here.
    for (int i : m.indices)
        if (i < 0 || i >= static_cast<int>(m.vertices.size())) {
            logLine("MeshCollider on " + where + ": index " + std::to_string(i) + " is outside the mesh; it does not collide");
            return false;
        }
    s.meshVertices.resize(m.vertices.size() * 3);
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 v = m.vertices[i] * scale;
        s.meshVertices[i * 3] = v.x;
        s.meshVertices[i * 3 + 1] = v.y;
        s.meshVertices[i * 3 + 2] = v.z;
    }
    s.meshIndices = m.indices;
    // This array keeps pointers into meshVertices and meshIndices, and the shape points to the
    // array, so none of them may be resized or freed while the shape lives.
    s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(tris), s.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(m.vertices.size()), s.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
    return true;
}

}  // namespace

bool buildShape(ColliderSlot& s, const ColliderShape& sh, Vec3 scale, bool convex) {
    // The old shape may still be referenced by a body until the caller hands it the new one: park it.
    s.oldShape = std::move(s.shape);
    s.oldArray = std::move(s.meshArray);
    s.oldVertices = std::move(s.meshVertices);
    s.oldIndices = std::move(s.meshIndices);
    s.meshVertices.clear();
    s.meshIndices.clear();
    // Primitives use the scale without its sign; meshes get the signed scale, so a mirrored object
    // mirrors its vertices.
    const Vec3 a = glm::abs(scale);
    using K = ColliderShape::Kind;
    const int axis = std::clamp(sh.axis, 0, 2);
    // The two axes across the long one: for axis 1 these are 2 and 0.
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    switch (sh.kind) {
        case K::None: return false;
        case K::Box: {
            const Vec3 half = glm::max(glm::abs(sh.size) * a * 0.5f, Vec3(kMinSize));
            auto* box = new btBoxShape(toBt(half));
            // A smallest half edge of 0.05 gives a margin of 0.01; 0.5 would give 0.1 and is held
            // at 0.04.
            box->setMargin(marginFor(std::min({half.x, half.y, half.z})));
            s.shape.reset(box);
            return true;
        }
        // A sphere stays round under uneven scale: radius 0.5 at scale (1, 2, 1) becomes 1.
        case K::Sphere:
            s.shape = std::make_unique<btSphereShape>(std::max(std::abs(sh.radius) * std::max({a.x, a.y, a.z}), kMinSize));
            return true;
        case K::Capsule: {
            const float r = std::max(std::abs(sh.radius) * std::max(a[o1], a[o2]), kMinSize);
            const float h = std::abs(sh.height) * a[axis];
            // Bullet wants the straight part without the caps: height 2 and radius 0.5 leave 1.
            // When the caps use up the height, 0 leaves a ball.
            const float mid = std::max(h - 2.f * r, 0.f);
            s.shape.reset(byAxis<btCapsuleShapeX, btCapsuleShape, btCapsuleShapeZ>(axis, r, mid));
            return true;
        }
        case K::Cylinder: {
            const float r = std::max(std::abs(sh.radius) * std::max(a[o1], a[o2]), kMinSize);
            // Bullet's cylinder takes half extents, so the height is halved here, while the cone
            // below takes it whole.
            const float h = std::max(std::abs(sh.height) * a[axis] * 0.5f, kMinSize);
            btVector3 half(r, r, r);
            half[axis] = h;
            btCollisionShape* c = byAxis<btCylinderShapeX, btCylinderShape, btCylinderShapeZ>(axis, half);
            c->setMargin(marginFor(std::min(r, h)));
            s.shape.reset(c);
            return true;
        }
        case K::Cone: {
            const float r = std::max(std::abs(sh.radius) * std::max(a[o1], a[o2]), kMinSize);
            const float h = std::max(std::abs(sh.height) * a[axis], kMinSize);
            btCollisionShape* c = byAxis<btConeShapeX, btConeShape, btConeShapeZ>(axis, r, h);
            c->setMargin(std::min(0.005f, marginFor(std::min(r, h))));
            s.shape.reset(c);
            return true;
        }
        case K::Mesh:
            if (!sh.mesh) return false;
            return buildMesh(s, *sh.mesh, scale, convex, s.collider->object().path());
    }
    return false;
}

// A body with a compound shape finds its collider by child index, which relies on children being
// in the order of the compound's parts. With a single shape the index is not used. The result is
// null for an untagged object, a body without children or an index out of range.
ColliderSlot* colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
        case kColliderTag: return static_cast<ColliderSlot*>(object->getUserPointer());
        case kBodyTag: {
            auto* b = static_cast<BodySlot*>(object->getUserPointer());
            if (b->children.empty()) return nullptr;
            if (!b->compound) return b->children.front();
            if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
            return b->children[childIndex];
        }
        default: return nullptr;
    }
}

namespace {
struct TouchInfo {
    int layer = 0;
    const BodySlot* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool empty = false;
};

bool info(const btCollisionObject* o, TouchInfo& out) {
    switch (o->getUserIndex()) {
        case kColliderTag: {
            auto* s = static_cast<const ColliderSlot*>(o->getUserPointer());
            out = {s->layer, s->body, s->trigger, false, false};
            return true;
        }
        case kBodyTag: {
            auto* b = static_cast<const BodySlot*>(o->getUserPointer());
            // A body without shaped colliders counts as empty, and mayTouch then keeps it from
            // touching other tagged objects.
            out = {b->layer, b, false, !b->appliedKinematic, b->children.empty()};
            return true;
        }
        default: return false;
    }
}
}  // namespace

bool mayTouch(const btCollisionObject* a, const btCollisionObject* b, const std::uint32_t* matrix) {
    TouchInfo ia, ib;
    if (!info(a, ia) || !info(b, ib)) return true;
    if (ia.empty || ib.empty) return false;
    // Each row holds 32 layer bits: layers 3 and 5 test bit 5 of matrix[3]. Only a's row is read,
    // so both rows must agree for the answer not to depend on the order.
    if (!((matrix[ia.layer & 31] >> (ib.layer & 31)) & 1u)) return false;
    // Keeps a trigger that follows a body from reporting that body's own colliders.
    if (ia.body && ia.body == ib.body) return false;
    if (!ia.dynamic && !ib.dynamic) {
        // Static and kinematic solids pass through each other silently; a trigger still notices a body.
        if (!ia.trigger && !ib.trigger) return false;
        // Two triggers, or a trigger and a static collider, stay apart when neither belongs to a
        // body.
        if (!ia.body && !ib.body) return false;
    }
    return true;
}

// matrix starts out null and must be set before the broadphase asks about tagged objects.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return mayTouch(static_cast<const btCollisionObject*>(p0->m_clientObject),
                    static_cast<const btCollisionObject*>(p1->m_clientObject), matrix);
}

}  // namespace engine::physics_detail
