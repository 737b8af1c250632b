#pragma once
// Triangle meshes: vertices, normals, UVs and triangles that code can read and write, and the built-in
// low-poly shapes. Front faces wind clockwise seen from the front (left-handed world).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

/// Axis-aligned box: centre and half sizes.
struct Bounds {
    Vec3 center{0.f};
    Vec3 extents{0.f};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
};

/// Built-in shapes (sizes in metres, centred on the origin): box 1×1×1, sphere diameter 1, cylinder and
/// capsule diameter 1 and height 2, cone base diameter 1 and height 1, plane 10×10 facing +Y, quad 1×1
/// facing -Z (towards a default camera).
enum class BuiltinMesh { None, Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };
std::span<const char* const> enumNames(BuiltinMesh);

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return triangles_; }

    /// Setting vertices keeps normals/uvs only when their counts still match (otherwise they are cleared).
    void setVertices(std::vector<Vec3> v);
    void setNormals(std::vector<Vec3> n);
    void setUvs(std::vector<Vec2> uv);
    /// Throws std::invalid_argument when the count is not a multiple of 3 or an index is out of range.
    void setTriangles(std::vector<int> t);
    /// Per-vertex normals from the triangles (vertices shared by triangles get the average).
    void recalculateNormals();
    void clear();
    /// Tells the renderer the data changed after direct edits through edit*().
    void markChanged() { ++version_; boundsDirty_ = true; }
    std::vector<Vec3>& editVertices() { markChanged(); return vertices_; }
    std::vector<Vec3>& editNormals() { markChanged(); return normals_; }
    std::vector<Vec2>& editUvs() { markChanged(); return uvs_; }

    Bounds bounds() const;
    std::size_t triangleCount() const { return triangles_.size() / 3; }
    /// Bumped on every change; the GPU copy is refreshed when it differs.
    unsigned version() const { return version_; }
    /// True when the data can be drawn: every index in range, normals and uvs missing or one per vertex.
    bool valid() const;

    /// Levels of detail of the built-in shapes: 0 is the shape as authored; higher levels of the round shapes
    /// (sphere, capsule, cylinder) have fewer facets, for the renderer to draw shapes seen small.
    static constexpr int kDetailLevels = 3;
    /// The shared, read-only instance of a built-in shape at a level of detail (nullptr for None).
    static std::shared_ptr<const Mesh> builtin(BuiltinMesh kind, int detail = 0);

    // Building helpers (flat-shaded): each triangle gets its own three vertices and the face normal.
    void addFlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc);
    void addFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud);

private:
    std::string name_;
    std::vector<Vec3> vertices_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<int> triangles_;
    unsigned version_ = 1;
    mutable Bounds bounds_;
    mutable bool boundsDirty_ = true;
};

}  // namespace engine
