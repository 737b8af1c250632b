/*
 * Chooses the volume of a mesh collider from three sources in a fixed order: its own triangles, a
 * built-in shape, then a mesh component on the same object. Loaded data passes through fields()
 * and is checked in awake(), while code calls setMesh(), which checks at once. shape() then
 * describes the result, handing out pointers to meshes together with a revision number, because
 * the pointer alone does not show that the contents changed.
 */
#include "engine/physics/mesh_collider.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/physics/mesh_source.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Names stand in the order of the enumerators, so a new shape needs its name at the same position.
std::span<const char* const> enumNames(MeshShape) {
    static constexpr std::array<const char*, 8> names{"none", "box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};
    return names;
}

namespace {

// Returns an empty string for a good mesh, otherwise the first problem found. Seven indices fail
// the count test; index 4 with four vertices fails the range test. An empty mesh passes, which
// lets awake() run this even when a built-in shape is used.
std::string checkTriangles(const MeshData& m) {
    if (m.indices.size() % 3 != 0)
        return "\"indices\" has " + std::to_string(m.indices.size()) + " entries, not a multiple of 3";
    for (int i : m.indices)
        if (i < 0 || i >= static_cast<int>(m.vertices.size()))
            return "index " + std::to_string(i) + " is outside the " + std::to_string(m.vertices.size()) + " vertices";
    return {};
}

// The flat built-in shapes as triangles: plane 10×10 in XZ facing up, quad 1×1 in XY facing -Z.
MeshData flatShape(MeshShape s, Vec3 scale) {
    // Half the side length: 5 gives the 10-unit plane, 0.5 the 1-unit quad.
    const float h = s == MeshShape::Plane ? 5.f : 0.5f;
    MeshData m;
    if (s == MeshShape::Plane) m.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    else m.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    for (auto& v : m.vertices) v *= scale;
    // The winding sets the facing: with 0, 2, 1 the edge cross product points to +Y for the plane
    // and -Z for the quad.
    m.indices = {0, 2, 1, 0, 3, 2};
    return m;
}

}  // namespace

void MeshCollider::fields(Fields& f) {
    Collider::fields(f);
    f("shape", builtIn);
    f("shapeScale", shapeScale);
    f("convex", convex);
    f("vertices", mesh_.vertices);
    f("indices", mesh_.indices);
    // Fields also runs when values are not being read; only reading replaces the triangles and so
    // needs a new revision.
    if (f.reading()) {
        fromData_ = true;
        ++revision_;
    }
}

void MeshCollider::awake() {
    if (!fromData_) return;  // made by code: setMesh comes next
    const std::string where = object().path();
    if (auto problem = checkTriangles(mesh_); !problem.empty())
        throw LoadError(where, "MeshCollider", "bad mesh: " + problem);
    if (!hasMesh())
        throw LoadError(where, "MeshCollider",
                        "no mesh: give \"shape\" (box, sphere, cylinder, capsule, cone, plane, quad) or "
                        "\"vertices\" and \"indices\", or put a mesh component on the object");
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    MeshData m{std::move(vertices), std::move(indices)};
    // Checked before anything is assigned, so a throw leaves the old mesh and revision in place.
    if (auto problem = checkTriangles(m); !problem.empty()) throw std::invalid_argument("MeshCollider::setMesh: " + problem);
    mesh_ = std::move(m);
    ++revision_;
}

const MeshSource* MeshCollider::findSource() const {
    // MeshSource is not a Component, hence the dynamic_cast; with several sources the first in
    // component order wins.
    for (std::size_t i = 0; i < object().componentCount(); ++i)
        if (auto* s = dynamic_cast<const MeshSource*>(&object().component(i))) return s;
    return nullptr;
}

// Must accept the same sources as shape(), or awake() would reject a usable collider or let an
// empty one through.
bool MeshCollider::hasMesh() const {
    if (!mesh_.vertices.empty() || builtIn != MeshShape::None) return true;
    const MeshSource* s = findSource();
    return s && s->collisionMesh();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.convex = convex;
    using K = ColliderShape::Kind;
    const Vec3 k = shapeScale;
    // Round shapes cannot be stretched unevenly, so the wider of X and Z counts: scale (2, 1, 3)
    // gives radial 3 and a radius of 1.5.
    const float radial = std::max(std::abs(k.x), std::abs(k.z));
    if (!mesh_.vertices.empty()) {
        s.kind = K::Mesh;
        s.mesh = &mesh_;
        s.meshRevision = revision_;
        return s;
    }
    switch (builtIn) {
        case MeshShape::None: break;
        case MeshShape::Box: s.kind = K::Box; s.size = k; return s;
        case MeshShape::Sphere:
            s.kind = K::Sphere;
            s.radius = 0.5f * std::max({std::abs(k.x), std::abs(k.y), std::abs(k.z)});
            return s;
        case MeshShape::Cylinder: s.kind = K::Cylinder; s.radius = 0.5f * radial; s.height = 2.f * std::abs(k.y); return s;
        case MeshShape::Capsule: s.kind = K::Capsule; s.radius = 0.5f * radial; s.height = 2.f * std::abs(k.y); return s;
        case MeshShape::Cone: s.kind = K::Cone; s.radius = 0.5f * radial; s.height = std::abs(k.y); return s;
        case MeshShape::Plane:
        case MeshShape::Quad: {
            // shape() is asked every fixed step, so the triangles are rebuilt only when the shape
            // or scale differs from the cached one. The cache starts at None, which forces the
            // first build.
            if (flatShape_ != builtIn || flatScale_ != k) {
                flat_ = flatShape(builtIn, k);
                flatShape_ = builtIn;
                flatScale_ = k;
                ++flatRevision_;
            }
            s.kind = K::Mesh;
            s.mesh = &flat_;
            s.meshRevision = flatRevision_;
            return s;
        }
    }
    if (const MeshSource* src = findSource(); src && src->collisionMesh()) {
        s.kind = K::Mesh;
        s.mesh = src->collisionMesh();
        s.meshRevision = src->collisionMeshRevision();
    }
    // With no source the kind is still None, the default.
    return s;
}

ENGINE_COMPONENT(MeshCollider);

}  // namespace engine
