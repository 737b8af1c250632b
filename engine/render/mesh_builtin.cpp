// The built-in low-poly shapes: flat-shaded (faceted) so light picks out every face.
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

#include "engine/render/mesh.h"

namespace engine {

namespace {

// Builds the vertex data of the built-in shapes by arithmetic and keeps it in one static table.
// Round shapes go from a profile of radius and height through lathe, which sends each facet
// through an outward-turning helper; box, plane and quad list their corners in the right winding
// themselves. Mesh::builtin fills the table on its first call and from then on only looks up by
// level and kind, so callers asking for the same entry share one mesh.
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 12;

// Adds a triangle or quad of a convex solid centred on the origin, turned so its normal points outwards.
void outwardTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    // The corner sum points from the origin to the triangle's middle, so a negative dot product
    // means the normal faces inwards. Swapping two corners reverses the winding, and their UVs
    // must move with them.
    if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) {
        std::swap(b, c);
        std::swap(ub, uc);
    }
    m.addFlatTriangle(a, b, c, ua, ub, uc);
}

void outwardQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    // Adds the normals of both halves, so the test covers the whole quad. Swapping b and d walks
    // the same outline backwards, a-d-c-b, leaving the diagonal a-c in place.
    const Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    if (glm::dot(n, a + b + c + d) < 0) {
        std::swap(b, d);
        std::swap(ub, ud);
    }
    m.addFlatQuad(a, b, c, d, ua, ub, uc, ud);
}

// A solid of revolution about Y from a profile of (radius, height) points listed top to bottom.
Mesh lathe(const char* name, const std::vector<Vec2>& profile, int segments) {
    // Each pair of neighbouring profile points makes one band of `segments` facets. v follows the
    // point's index, not its height: the cylinder's four points get 1, 2/3, 1/3 and 0. Facets
    // share no vertices, so the last one can end at u = 1 where the first starts at 0.
    Mesh m(name);
    const int rings = static_cast<int>(profile.size());
    for (int i = 0; i + 1 < rings; ++i) {
        const Vec2 p0 = profile[i], p1 = profile[i + 1];
        const float v0 = 1.f - float(i) / float(rings - 1), v1 = 1.f - float(i + 1) / float(rings - 1);
        for (int j = 0; j < segments; ++j) {
            const float a0 = 2 * kPi * float(j) / float(segments), a1 = 2 * kPi * float(j + 1) / float(segments);
            const float u0 = float(j) / float(segments), u1 = float(j + 1) / float(segments);
            auto at = [](Vec2 p, float a) { return Vec3(p.x * std::cos(a), p.y, p.x * std::sin(a)); };
            const Vec3 a = at(p0, a0), b = at(p0, a1), c = at(p1, a1), d = at(p1, a0);
            // A radius near zero collapses an edge to a point on the axis, so the facet becomes a
            // triangle, or nothing if both ends do. The tolerance is needed because sin(kPi) in
            // floats is not exactly 0 at the lower pole.
            if (p0.x < 1e-6f && p1.x < 1e-6f) continue;
            if (p0.x < 1e-6f) outwardTriangle(m, a, c, d, {0.5f * (u0 + u1), v0}, {u1, v1}, {u0, v1});
            else if (p1.x < 1e-6f) outwardTriangle(m, a, b, c, {u0, v0}, {u1, v0}, {0.5f * (u0 + u1), v1});
            else outwardQuad(m, a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        }
    }
    return m;
}

// One face of an axis-aligned box: `n` outwards, `v` the face's up; u = n × v is its right.
void boxFace(Mesh& m, Vec3 n, Vec3 v, Vec3 half) {
    // For n = (0, 0, -1) and v = (0, 1, 0) this gives u = (1, 0, 0). Corners then run lower left,
    // upper left, upper right, lower right, which is clockwise from outside. n and v must be
    // perpendicular unit axes.
    const Vec3 u = glm::cross(n, v);
    const Vec3 c = n * half, hu = u * half, hv = v * half;
    m.addFlatQuad(c - hu - hv, c - hu + hv, c + hu + hv, c + hu - hv, {0, 0}, {0, 1}, {1, 1}, {1, 0});
}

Mesh makeBox() {
    Mesh m("Box");
    const Vec3 h(0.5f);
    boxFace(m, {0, 0, -1}, {0, 1, 0}, h);
    boxFace(m, {0, 0, 1}, {0, 1, 0}, h);
    boxFace(m, {-1, 0, 0}, {0, 1, 0}, h);
    boxFace(m, {1, 0, 0}, {0, 1, 0}, h);
    // Top and bottom take their up direction along Z, since Y is parallel to their normals and the
    // cross product would be zero.
    boxFace(m, {0, 1, 0}, {0, 0, 1}, h);
    boxFace(m, {0, -1, 0}, {0, 0, -1}, h);
    return m;
}

Mesh makeSphere(int rings, int segments) {
    std::vector<Vec2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float t = kPi * float(k) / float(rings);
        profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t)});
    }
    return lathe("Sphere", profile, segments);
}

// Both halves include their rim point, at heights 0.5 and -0.5 with radius 0.5; the band between
// these two is the straight side. With cap = 4 that makes 10 points and 9 bands.
Mesh makeCapsule(int cap, int segments) {
    std::vector<Vec2> profile;
    for (int k = 0; k <= cap; ++k) {
        const float t = 0.5f * kPi * float(k) / float(cap);
        profile.push_back({0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
    }
    for (int k = 0; k <= cap; ++k) {
        const float t = 0.5f * kPi + 0.5f * kPi * float(k) / float(cap);
        profile.push_back({0.5f * std::sin(t), -0.5f + 0.5f * std::cos(t)});
    }
    return lathe("Capsule", profile, segments);
}

// The axis points at both ends close the caps, so each segment costs four triangles: one per cap
// and two for the side, 48 for twelve segments.
Mesh makeCylinder(int segments) { return lathe("Cylinder", {{0, 1}, {0.5f, 1}, {0.5f, -1}, {0, -1}}, segments); }

Mesh makePlane() {
    Mesh m("Plane");
    m.addFlatQuad({-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    return m;
}

Mesh makeQuad() {
    Mesh m("Quad");
    m.addFlatQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    return m;
}

}  // namespace

std::span<const char* const> enumNames(BuiltinMesh) {
    // Order must match BuiltinMesh, whose values index this array. Static storage keeps the
    // returned span valid.
    static constexpr std::array<const char*, 8> names{"None", "Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad"};
    return names;
}

std::shared_ptr<const Mesh> Mesh::builtin(BuiltinMesh kind, int detail) {
    static std::once_flag once;
    static std::array<std::array<std::shared_ptr<const Mesh>, 8>, kDetailLevels> meshes;
    std::call_once(once, [] {
        auto& full = meshes[0];
        full[int(BuiltinMesh::Box)] = std::make_shared<Mesh>(makeBox());
        full[int(BuiltinMesh::Sphere)] = std::make_shared<Mesh>(makeSphere(8, kSegments));
        full[int(BuiltinMesh::Cylinder)] = std::make_shared<Mesh>(makeCylinder(kSegments));
        full[int(BuiltinMesh::Capsule)] = std::make_shared<Mesh>(makeCapsule(4, kSegments));
        full[int(BuiltinMesh::Cone)] =
            std::make_shared<Mesh>(lathe("Cone", {{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, kSegments));
        full[int(BuiltinMesh::Plane)] = std::make_shared<Mesh>(makePlane());
        full[int(BuiltinMesh::Quad)] = std::make_shared<Mesh>(makeQuad());
        // The round shapes with fewer facets: eight, then six around (the sphere 80 and 36 triangles against
        // 168, the capsule 96 and 48 against 192); the rest have no fewer to give.
        const int segments[kDetailLevels] = {kSegments, 8, 6}, rings[kDetailLevels] = {8, 6, 4}, caps[kDetailLevels] = {4, 3, 2};
        for (int level = 1; level < kDetailLevels; ++level) {
            // Copies pointers, not meshes: box, cone, plane and quad stay the same instance at
            // each level, and only the round shapes are replaced below.
            meshes[level] = full;
            meshes[level][int(BuiltinMesh::Sphere)] = std::make_shared<Mesh>(makeSphere(rings[level], segments[level]));
            meshes[level][int(BuiltinMesh::Capsule)] = std::make_shared<Mesh>(makeCapsule(caps[level], segments[level]));
            meshes[level][int(BuiltinMesh::Cylinder)] = std::make_shared<Mesh>(makeCylinder(segments[level]));
        }
    });
    const int i = static_cast<int>(kind);
    // Detail is clamped, so 7 gives level 2 and -1 gives level 0. The bound 8 must grow with the
    // enum and the table.
    return (i > 0 && i < 8) ? meshes[std::clamp(detail, 0, kDetailLevels - 1)][i] : nullptr;
}

}  // namespace engine
