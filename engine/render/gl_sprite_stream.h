#pragma once
// Quads built on the CPU each frame (3D text, particles, trails, the screen overlay), drawn in batches that
// share a texture, a blend mode and a clip rectangle (see SpriteBatches). Storage is kept between frames.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/render/sprite_batches.h"
#include "engine/scene/math.h"

namespace engine {

struct SpriteVertex {
    float x, y, z, u, v;
    std::uint8_t r, g, b, a;
};

class GlSpriteStream {
public:
    using Blend = SpriteBlend;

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
    /// A quad of the screen overlay (pixels), `bounds` the pixels it covers: it may be drawn in an earlier batch
    /// of its state when nothing between overlaps it.
    void screenQuad(const SpriteState& state, const Vec3 p[4], const Vec2 uv[4], const Color& color, const Rect& bounds);
    std::size_t quadCount() const { return vertices_.size() / 4; }
    /// Uploads and draws every batch with the bound program (sampler on unit 0), blending enabled by the caller
    /// and left so. Returns the draw calls made.
    int draw();

private:
    void push(const Vec3 p[4], const Vec2 uv[4], const Color& color);
    void ensureIndices(std::size_t quads);

    std::vector<SpriteVertex> vertices_;
    SpriteBatches batches_;
    std::vector<std::uint32_t> indices_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0, indexQuads_ = 0;
    bool indicesInOrder_ = false;  // the index buffer holds quads in call order (indexQuads_ of them)
};

}  // namespace engine
