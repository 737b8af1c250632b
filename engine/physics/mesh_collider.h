#pragma once
// A collider made from triangles: a convex hull when it moves with a Rigidbody (or `convex` is set), the
// exact triangle mesh when it is static. Its mesh comes from, in order:
//   1. `setMesh(vertices, indices)` or the data fields "vertices" / "indices";
//   2. the built-in shape named by "shape" ("box", "sphere", "cylinder", "capsule", "cone", "plane",
//      "quad"), scaled by "shapeScale": box 1×1×1, sphere radius 0.5, cylinder and capsule radius 0.5 and
//      height 2 along Y, cone base radius 0.5 and height 1 along Y (apex up), plane 10×10 in XZ, quad 1×1 in XY;
//   3. a MeshSource component on the same object (the object's renderer mesh).
// A MeshCollider loaded from data with none of these is a load error (the loader and the asset checker
// both say so).
#include <span>

#include "engine/physics/collider.h"
#include "engine/physics/mesh_source.h"

namespace engine {

enum class MeshShape { None, Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };
std::span<const char* const> enumNames(MeshShape);

class MeshCollider : public Collider {
public:
    MeshShape builtIn = MeshShape::None;
    Vec3 shapeScale{1.f};
    bool convex = false;

    void awake() override;
    void fields(Fields& f) override;
    ColliderShape shape() const override;

    /// Uses these triangles (object local space, three indices a triangle). Throws std::invalid_argument
    /// on an index out of range or a count that is not a multiple of three.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    const MeshData& mesh() const { return mesh_; }
    /// Whether any source (own mesh, built-in shape or a MeshSource) gives it a mesh now.
    bool hasMesh() const;

private:
    const MeshSource* findSource() const;
    MeshData mesh_;
    unsigned revision_ = 1;
    // The plane or quad as triangles, made when first asked for.
    mutable MeshData flat_;
    mutable MeshShape flatShape_ = MeshShape::None;
    mutable Vec3 flatScale_{0.f};
    mutable unsigned flatRevision_ = 1;
    bool fromData_ = false;
};

}  // namespace engine
