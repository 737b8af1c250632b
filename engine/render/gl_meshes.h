#pragma once
// GPU copies of meshes (interleaved position, normal, uv; 32-bit indices), refreshed when a mesh's version
// changes and dropped once the mesh is gone. Each mesh's vertex array also reads per-instance data (model and
// normal matrices, colour, uv offset and scale) from the instance buffer at an offset set per draw.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

/// Per-instance data of a mesh draw (std140-like plain floats).
struct MeshInstance {
    float model[16];
    float normal[12];  ///< three columns of the normal matrix, each padded to 4
    float color[4];
    float uvST[4];     ///< scale.xy, offset.xy
};

class GlMeshes {
public:
    struct Gpu {
        std::weak_ptr<const Mesh> mesh;
        unsigned version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    GlMeshes();
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    /// The GPU copy, uploaded or refreshed as needed; nullptr for an empty or invalid mesh.
    const Gpu* get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the copies of meshes that no longer exist (call now and then).
    void sweep();

    /// Fills the instance buffer for this frame's draws.
    void uploadInstances(const std::vector<MeshInstance>& instances);
    /// Binds the mesh's arrays with instance attributes starting at instance `first`.
    void bindForInstances(const Gpu& gpu, std::size_t first) const;

private:
    std::unordered_map<const Mesh*, Gpu> meshes_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<float> scratch_;
};

}  // namespace engine
