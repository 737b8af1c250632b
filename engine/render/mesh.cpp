/*
 * Holds a mesh as parallel vertex, normal and uv arrays plus triangle indices, and derives normals
 * and bounds from them. Normals and uvs may be empty, otherwise they need one entry per vertex.
 * Every edit ends in markChanged. Set vertices before triangles, since indices are checked against
 * the vertices present at that moment.
 */
#include "engine/render/mesh.h"

#include <stdexcept>

namespace engine {

void Mesh::setVertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    // Arrays of another length no longer match the vertices and are dropped; with an equal count
    // they are kept, even if the shape changed. Triangles are not rechecked here, so after
    // shrinking the mesh set them again.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    markChanged();
}

void Mesh::setNormals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    markChanged();
}

void Mesh::setUvs(std::vector<Vec2> uv) {
    uvs_ = std::move(uv);
    markChanged();
}

// Checks everything before storing, so a throw leaves the old triangles in place.
void Mesh::setTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) throw std::invalid_argument("mesh " + name_ + ": triangle index count is not a multiple of 3");
    for (int i : t)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size())
            throw std::invalid_argument("mesh " + name_ + ": triangle index " + std::to_string(i) + " out of range");
    triangles_ = std::move(t);
    markChanged();
}

void Mesh::recalculateNormals() {
    normals_.assign(vertices_.size(), Vec3(0.f));
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Left at full length, which is twice the triangle's area, so large triangles weigh more
        // in a shared vertex's normal.
        const Vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (Vec3& n : normals_) {
        const float len = glm::length(n);
        // Vertices in no triangle, or only in degenerate ones, have a sum near zero; they get
        // straight up instead of a division by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    markChanged();
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    triangles_.clear();
    markChanged();
}

Bounds Mesh::bounds() const {
    // Worked out on demand and cached, so several edits in a row cost one pass over the vertices.
    if (boundsDirty_) {
        boundsDirty_ = false;
        if (vertices_.empty()) {
            bounds_ = {};
        } else {
            Vec3 lo = vertices_[0], hi = vertices_[0];
            for (const Vec3& v : vertices_) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            // Centre and half size: x from 0 to 4 gives centre 2 and extent 2.
            bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
    }
    return bounds_;
}

// The setters for normals and uvs accept any length, so a mismatch shows up only here.
bool Mesh::valid() const {
    if (triangles_.size() % 3 != 0) return false;
    if (!normals_.empty() && normals_.size() != vertices_.size()) return false;
    if (!uvs_.empty() && uvs_.size() != vertices_.size()) return false;
    for (int i : triangles_)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices_.size()) return false;
    return true;
}

// Appends its own three vertices, so neighbouring faces keep hard edges. Existing vertices must
// already have normals and uvs, or the arrays fall out of step.
void Mesh::addFlatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c});
    normals_.insert(normals_.end(), {n, n, n});
    uvs_.insert(uvs_.end(), {ua, ub, uc});
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2});
    markChanged();
}

// The normal sums the crosses of both halves, so a slightly bent quad gets their area-weighted
// mean. It is split along a-c: on an empty mesh the indices are 0 1 2 and 0 2 3.
void Mesh::addFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
    // a-b-c-d clockwise seen from the front: one normal for the whole quad, four shared vertices.
    Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    normals_.insert(normals_.end(), {n, n, n, n});
    uvs_.insert(uvs_.end(), {ua, ub, uc, ud});
    triangles_.insert(triangles_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    markChanged();
}

}  // namespace engine
