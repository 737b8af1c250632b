/*
 * Keeps a vertex array with its own vertex and index buffers for each mesh, plus one instance
 * buffer shared by them all. get supplies a mesh's copy, uploadInstances fills the shared buffer,
 * and bindForInstances joins the two for a draw. Copies are found by mesh address, and a weak
 * pointer tells a live mesh from a later one at the same address. The GL context must be current
 * for all of it, the destructor included.
 */
#include "engine/render/gl_meshes.h"

#include <cstddef>

namespace engine {

GlMeshes::GlMeshes() { glGenBuffers(1, &instanceBuffer_); }

GlMeshes::~GlMeshes() {
    for (auto& [k, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

const GlMeshes::Gpu* GlMeshes::get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    Gpu& g = meshes_[mesh.get()];
    // Clearing the version forces the upload below, which refills the GL objects the dead mesh
    // left behind.
    if (g.vao && g.mesh.lock() != mesh) g.version = 0;  // a new mesh where a dead one lived
    if (g.version == mesh->version()) return &g;
    // Leaves before the version is recorded, so a mesh that turns valid later is still uploaded.
    if (!mesh->valid()) return nullptr;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.mesh = mesh;
    g.version = mesh->version();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uvs();
    // Eight floats a vertex make the 32-byte stride below: position at byte 0, normal at 12, uv at
    // 24. A mesh without normals gets straight up, one without uvs gets zero.
    scratch_.resize(v.size() * 8);
    for (std::size_t i = 0; i < v.size(); ++i) {
        float* d = &scratch_[i * 8];
        const Vec3 nn = n.empty() ? Vec3(0, 1, 0) : n[i];
        const Vec2 tt = uv.empty() ? Vec2(0.f) : uv[i];
        d[0] = v[i].x; d[1] = v[i].y; d[2] = v[i].z;
        d[3] = nn.x; d[4] = nn.y; d[5] = nn.z;
        d[6] = tt.x; d[7] = tt.y;
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    // The index buffer binding is stored in the vertex array, so this must come while g.vao is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->triangles().size() * sizeof(int)), mesh->triangles().data(),
                 GL_STATIC_DRAW);
    g.indexCount = GLsizei(mesh->triangles().size());
    // Nine instance attributes: four model columns, three normal columns, colour and uvST. Divisor
    // 1 advances them per instance; their pointers are set in bindForInstances, which must run
    // before a draw.
    for (GLuint a = 3; a <= 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return &g;
}

void GlMeshes::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // An entry that was never uploaded also counts as expired; its names are 0, which the
        // delete calls ignore.
        if (it->second.mesh.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshes::uploadInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances.size() * sizeof(MeshInstance);
    if (bytes > instanceCapacity_) {
        // Doubling spares later growth: 100 instances of 144 bytes need 14400, so 28800 are
        // reserved and up to 200 then fit.
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
}

void GlMeshes::bindForInstances(const Gpu& g, std::size_t first) const {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The draw's instance 0 reads element `first`: for 10 the base is 1440, and colour, 112 bytes
    // into the struct, starts at 1552.
    const std::size_t base = first * sizeof(MeshInstance);
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint k = 0; k < 4; ++k)
        glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + k * 16));
    for (GLuint k = 0; k < 3; ++k)
        glVertexAttribPointer(7 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, normal) + k * 16));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(MeshInstance, uvST)));
}

}  // namespace engine
