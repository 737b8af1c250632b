#include "engine/render/gl_sprite_stream.h"

#include <algorithm>

namespace engine {

namespace {
std::uint8_t byte(float f) { return std::uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

GlSpriteStream::GlSpriteStream() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(20));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBindVertexArray(0);
    ensureIndices(1024);
}

GlSpriteStream::~GlSpriteStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

void GlSpriteStream::ensureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    indices_.resize(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) {
        const auto b = std::uint32_t(q * 4);
        std::uint32_t* i = &indices_[q * 6];
        i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b; i[4] = b + 2; i[5] = b + 3;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * 4), indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlSpriteStream::clear() {
    vertices_.clear();
    batches_.clear();
}

void GlSpriteStream::setState(GLuint texture, Blend blend, bool clipOn, const Rect& clip) {
    if (!batches_.empty()) {
        const Batch& b = batches_.back();
        if (b.texture == texture && b.blend == blend && b.clipOn == clipOn && (!clipOn || b.clip == clip)) return;
        if (b.count == 0) batches_.pop_back();
    }
    batches_.push_back({texture, blend, clipOn, clip, quadCount(), 0});
}

void GlSpriteStream::quad(const Vec3 p[4], const Vec2 uv[4], const Color& c) {
    const std::uint8_t r = byte(c.r), g = byte(c.g), b = byte(c.b), a = byte(c.a);
    for (int k = 0; k < 4; ++k) vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, r, g, b, a});
    if (!batches_.empty()) ++batches_.back().count;
}

void GlSpriteStream::quad(const Vec3 p[4], const Vec2 uv[4], const Color c[4]) {
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, byte(c[k].r), byte(c[k].g), byte(c[k].b), byte(c[k].a)});
    if (!batches_.empty()) ++batches_.back().count;
}

int GlSpriteStream::draw() {
    if (vertices_.empty()) return 0;
    ensureIndices(quadCount());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(SpriteVertex);
    if (bytes > vboCapacity_) vboCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (b.clipOn) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(b.clip.x), GLint(b.clip.y), GLsizei(std::max(0.f, b.clip.width)), GLsizei(std::max(0.f, b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first * 6 * 4));
        ++calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
