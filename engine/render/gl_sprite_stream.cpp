/*
 * Collects quads as vertices in call order while SpriteBatches records which state each quad
 * belongs to, then uploads and draws them batch by batch. A frame runs clear, then the quads with
 * their states, then draw; draw does not empty the stream. Every quad adds four vertices and one
 * batch entry together, because quad numbers serve as vertex positions. The index buffer keeps a
 * reusable list in call order and is rewritten only when batching has changed the order or more
 * quads come.
 */
#include "engine/render/gl_sprite_stream.h"

#include <algorithm>

namespace engine {

namespace {
// Rounds to nearest after clamping: 0.5 gives 128, and anything above 1 gives 255.
std::uint8_t byte(float f) { return std::uint8_t(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); }

// Two triangles sharing the diagonal from bottom-left to top-right: quad 2 starts at vertex 8 and
// gives 8, 9, 10 and 8, 10, 11.
void quadIndices(std::uint32_t quad, std::uint32_t* i) {
    const std::uint32_t b = quad * 4;
    i[0] = b; i[1] = b + 1; i[2] = b + 2; i[3] = b; i[4] = b + 2; i[5] = b + 3;
}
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
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<void*>(20));
    // Called while vao_ is bound, so that the vertex array records the index buffer binding.
    ensureIndices(1024);
    glBindVertexArray(0);
}

GlSpriteStream::~GlSpriteStream() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

// Quads in call order, the index buffer kept between frames (world sprites never reorder).
void GlSpriteStream::ensureIndices(std::size_t quads) {
    if (indicesInOrder_ && quads <= indexQuads_) return;
    // Grows only when more quads come; after a reordered frame the same number is written again in order.
    if (quads > indexQuads_) indexQuads_ = std::max({quads, indexQuads_ * 2, std::size_t(1024)});
    // Always the whole capacity, not just this frame's quads: with 1024 in place, 1500 quads raise
    // it to 2048, and later frames up to that number return early.
    indices_.resize(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) quadIndices(std::uint32_t(q), &indices_[q * 6]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    iboCapacity_ = indices_.size() * 4;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboCapacity_), indices_.data(), GL_STATIC_DRAW);
    indicesInOrder_ = true;
}

void GlSpriteStream::clear() {
    vertices_.clear();
    batches_.clear();
}

void GlSpriteStream::setState(GLuint texture, Blend blend, bool clipOn, const Rect& clip) {
    batches_.setState({texture, blend, clipOn, clip});
}

void GlSpriteStream::push(const Vec3 p[4], const Vec2 uv[4], const Color& c) {
    const std::uint8_t r = byte(c.r), g = byte(c.g), b = byte(c.b), a = byte(c.a);
    for (int k = 0; k < 4; ++k) vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, r, g, b, a});
}

void GlSpriteStream::quad(const Vec3 p[4], const Vec2 uv[4], const Color& c) {
    // Without a state set since clear there is no batch to count the quad, so it is dropped before
    // any vertices are stored.
    if (batches_.batches().empty()) return;
    push(p, uv, c);
    batches_.addQuad();
}

void GlSpriteStream::quad(const Vec3 p[4], const Vec2 uv[4], const Color c[4]) {
    if (batches_.batches().empty()) return;
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({p[k].x, p[k].y, p[k].z, uv[k].x, uv[k].y, byte(c[k].r), byte(c[k].g), byte(c[k].b), byte(c[k].a)});
    batches_.addQuad();
}

void GlSpriteStream::screenQuad(const SpriteState& state, const Vec3 p[4], const Vec2 uv[4], const Color& c,
                                const Rect& bounds) {
    // The vertices stay in call order even when the quad joins an earlier batch; only the indices
    // are rearranged, in draw.
    push(p, uv, c);
    batches_.addScreenQuad(state, bounds);
}

int GlSpriteStream::draw() {
    if (vertices_.empty()) return 0;
    // Bound before any index upload, as the element buffer binding belongs to the vertex array.
    glBindVertexArray(vao_);
    const std::vector<std::uint32_t>& order = batches_.drawOrder();
    if (batches_.reordered()) {
        // The quads batch by batch: this frame's own index list.
        indices_.resize(order.size() * 6);
        for (std::size_t k = 0; k < order.size(); ++k) quadIndices(order[k], &indices_[k * 6]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const std::size_t bytes = indices_.size() * 4;
        // New storage is taken when the list does not fit or when the buffer still holds the
        // static call-order list; following reordered frames write into the same storage.
        if (bytes > iboCapacity_ || indicesInOrder_) {
            iboCapacity_ = std::max(bytes * 2, iboCapacity_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(bytes), indices_.data());
        indicesInOrder_ = false;
    } else {
        ensureIndices(quadCount());
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(SpriteVertex);
    if (bytes > vboCapacity_) vboCapacity_ = bytes * 2;
    // Fresh storage each time lets the driver keep the old contents for draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    glActiveTexture(GL_TEXTURE0);
    // State is set only where it changes from the batch before.
    int calls = 0;
    const SpriteState* last = nullptr;
    for (const SpriteBatches::Batch& b : batches_.batches()) {
        // Skipped batches leave `last` alone, so it names the state GL really has.
        if (b.count == 0) continue;
        const SpriteState& s = b.state;
        if (!last || last->texture != s.texture) glBindTexture(GL_TEXTURE_2D, s.texture);
        if (!last || last->blend != s.blend) {
            if (s.blend == Blend::None) {
                glDisable(GL_BLEND);
            } else {
                // The caller has blending enabled, so it needs turning on only after a batch that
                // turned it off.
                if (last && last->blend == Blend::None) glEnable(GL_BLEND);
                // The ordinary blend treats alpha separately: 0.5 drawn over an alpha of 0 leaves
                // 0.5, where weighting it by itself would leave 0.25.
                if (s.blend == Blend::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        // The rectangle matters only while clipping is on. The first batch sets the scissor either
        // way, as its earlier state is unknown.
        if (!last || last->clipOn != s.clipOn || (s.clipOn && !(last->clip == s.clip))) {
            if (s.clipOn) {
                glEnable(GL_SCISSOR_TEST);
                // glScissor rejects negative sizes, so an inside-out clip becomes an empty one and
                // hides the batch.
                glScissor(GLint(s.clip.x), GLint(s.clip.y), GLsizei(std::max(0.f, s.clip.width)),
                          GLsizei(std::max(0.f, s.clip.height)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        // The offset is in bytes, six 4-byte indices a quad: a batch starting at quad 10 begins at
        // byte 240.
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT, reinterpret_cast<void*>(b.first * 6 * 4));
        ++calls;
        last = &s;
    }
    // Restores what the caller is promised: blending on, whatever the last batch used.
    if (last && last->blend == Blend::None) glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
