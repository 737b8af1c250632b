#pragma once
// The plain description of the volume a collider occupies, which the physics world turns into its shape.
#include <vector>

#include "engine/scene/math.h"

namespace engine {

/// Triangles in an object's local space: three vertex indices per triangle.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    friend bool operator==(const MeshData&, const MeshData&) = default;
};

/// A collider's volume in its object's local space, before the object's scale is applied.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Cylinder, Cone, Mesh };
    Kind kind = Kind::None;
    Vec3 center{0.f};
    Vec3 size{1.f};        ///< Box: edge lengths
    float radius = 0.5f;   ///< Sphere, Capsule, Cylinder, Cone
    float height = 2.f;    ///< Capsule (end to end), Cylinder, Cone
    int axis = 1;          ///< Capsule, Cylinder, Cone: 0 = X, 1 = Y, 2 = Z
    const MeshData* mesh = nullptr;  ///< Mesh
    unsigned meshRevision = 0;       ///< bumped whenever the mesh's contents change
    bool convex = false;             ///< Mesh: use the convex hull even when static
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
