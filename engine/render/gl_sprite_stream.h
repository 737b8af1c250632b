#pragma once
// Quads built on the CPU each frame (3D text, particles, trails, the screen overlay), drawn in batches that
// share a texture, a blend mode and a clip rectangle. Storage is kept between frames.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/scene/math.h"

namespace engine {

struct SpriteVertex {
    float x, y, z, u, v;
    std::uint8_t r, g, b, a;
};

class GlSpriteStream {
public:
    enum class Blend { Alpha, Additive };

    GlSpriteStream();
    ~GlSpriteStream();
    GlSpriteStream(const GlSpriteStream&) = delete;
    GlSpriteStream& operator=(const GlSpriteStream&) = delete;

    void clear();
    /// Starts or continues a batch; `clip` (pixels) applies when clipOn.
    void setState(GLuint texture, Blend blend, bool clipOn = false, const Rect& clip = {});
    /// Corners in order bottom-left, top-left, top-right, bottom-right.
    void quad(const Vec3 p[4], const Vec2 uv[4], const Color& color);
    void quad(const Vec3 p[4], const Vec2 uv[4], const Color c[4]);
    std::size_t quadCount() const { return vertices_.size() / 4; }
    /// Uploads and draws every batch with the bound program (sampler on unit 0). Returns the draw calls made.
    int draw();

private:
    struct Batch {
        GLuint texture;
        Blend blend;
        bool clipOn;
        Rect clip;
        std::size_t first, count;  // quads
    };
    void ensureIndices(std::size_t quads);

    std::vector<SpriteVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboCapacity_ = 0, indexQuads_ = 0;
};

}  // namespace engine
