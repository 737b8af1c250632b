// The GL renderer's per-camera passes: culling and batching meshes, and the CPU-built quads of 3D texts,
// particles and trails.
#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_lists.h"
#include "engine/render/renderer_gl33.h"
#include "engine/render/renderer_gl33_frame.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Values of DrawItem::flags, in the bit order given there. They also take part in the sort and in
// batching, so a new bit splits batches.
constexpr unsigned kLit = 1, kTransparent = 2, kDoubleSided = 4, kReceive = 8;

// The six clip planes, taken from the rows of the view-projection matrix; glm indexes by column
// first, hence m[column][row]. A point is inside when -w <= x <= w, which gives r3 + r0 and r3 -
// r0, and likewise for y and z.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0; planes[1] = r3 - r0; planes[2] = r3 + r1;
        planes[3] = r3 - r1; planes[4] = r3 + r2; planes[5] = r3 - r2;
    }
    // `r` is how far the box reaches along the plane's normal. For normal (1, 0, 0) and w = 5, a
    // box with extent 2 centred at x = -6 gives -1 + 2 and stays, while at x = -8 it gives -3 + 2
    // and is dropped. The planes need no normalizing, as both terms scale alike. A box near a
    // corner may pass although it is outside.
    bool visible(const Bounds& b) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            const float d = glm::dot(n, b.center) + p.w;
            const float r = glm::dot(glm::abs(n), b.extents);
            if (d + r < 0) return false;
        }
        return true;
    }
};

void fillInstance(MeshInstance& in, const MeshRenderer& r, const Mat4& m) {
    std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, in.model);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by
    // 2 halves the normal's x. Each column is padded to four floats.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int c = 0; c < 3; ++c) {
        in.normal[c * 4 + 0] = n[c][0];
        in.normal[c * 4 + 1] = n[c][1];
        in.normal[c * 4 + 2] = n[c][2];
        in.normal[c * 4 + 3] = 0;
    }
    const Material& mat = r.material();
    in.color[0] = mat.color.r; in.color[1] = mat.color.g; in.color[2] = mat.color.b; in.color[3] = mat.color.a;
    in.uvST[0] = mat.textureScale.x; in.uvST[1] = mat.textureScale.y;
    in.uvST[2] = mat.textureOffset.x; in.uvST[3] = mat.textureOffset.y;
}

}  // namespace

// A higher level means fewer facets: 10 pixels gives 2, 14 gives 1, 32 gives 0.
int RendererGl33::detailFor(float across) { return across < 14.f ? 2 : across < 32.f ? 1 : 0; }

// Fills opaque_ and transparent_ for one camera and leaves the opaque batches in batches_.
// drawMeshItems() uses those as they are, so nothing may rebuild batches_ before the opaque pass.
void RendererGl33::collectMeshes(RenderLists& lists, const Mat4& viewProj, Vec3 eye, int mask, float pixelsPerUnit,
                                 bool perspective) {
    opaque_.clear();
    transparent_.clear();
    const Frustum frustum(viewProj);
    for (MeshRenderer* m : lists.meshRenderers) {
        if (!m->isActiveAndEnabled()) continue;
        const int layer = m->object().layer();
        // Layers outside 0 to 31 have no bit in the mask and are drawn by every camera; the range
        // check also keeps the shift valid.
        if (layer >= 0 && layer < 32 && !(unsigned(mask) & (1u << layer))) continue;
        const Bounds b = m->worldBounds();
        if (!frustum.visible(b)) continue;
        // Round shapes a few pixels across are drawn with fewer facets (by their box's largest side).
        const float across = 2.f * std::max({b.extents.x, b.extents.y, b.extents.z}) * pixelsPerUnit /
                             (perspective ? std::max(glm::distance(eye, b.center), 1e-3f) : 1.f);
        // With 935 pixels per unit, a box one unit wide covers about 47 pixels at distance 20
        // (level 0) and about 9 at distance 100 (level 2).
        const GlMeshes::Gpu* gpu = meshes_.get(m->drawnMeshShared(detailFor(across)));
        if (!gpu) continue;
        const Material& mat = m->material();
        const unsigned flags = (mat.lit ? kLit : 0) | (mat.transparent ? kTransparent : 0) |
                               (mat.doubleSided ? kDoubleSided : 0) | (m->receiveShadows() ? kReceive : 0);
        // Opaque surfaces go nearest first (by the nearest point of their box, so the ground under the camera
        // leads): what they hide fails the depth test before it is shaded.
        const float distance = mat.transparent ? glm::distance(eye, b.center)
                                               : glm::length(glm::max(glm::abs(eye - b.center) - b.extents, Vec3(0.f)));
        const DrawItem item{m, gpu, textures_.get(mat.texture).id, flags, distance};
        (mat.transparent ? transparent_ : opaque_).push_back(item);
    }
    // Flags, texture and mesh come first so that equal kinds end up side by side for batching.
    // Distance comes last, which makes the first item of each run its nearest, the value
    // makeBatches() records.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.flags != b.flags) return a.flags < b.flags;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.gpu != b.gpu) return a.gpu < b.gpu;
        return a.distance < b.distance;
    });
    // Batches of one mesh, texture and kind, drawn by their nearest member.
    makeBatches(opaque_);
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
    // Farthest first, since blending needs what lies behind to be in the picture already.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Only neighbours are joined: items A A B A become runs of 2, 1 and 1. The order of `items` is
// thus kept, which the transparent pass depends on.
void RendererGl33::makeBatches(const std::vector<DrawItem>& items) {
    batches_.clear();
    for (std::size_t i = 0; i < items.size();) {
        const DrawItem& d = items[i];
        std::size_t j = i + 1;
        while (j < items.size() && items[j].gpu == d.gpu && items[j].texture == d.texture && items[j].flags == d.flags) ++j;
        batches_.push_back({i, j - i, d.distance});
        i = j;
    }
}

// Instances are uploaded in the order of `items`, so a batch's `first` indexes both arrays.
// Expects renderCamera() to have set blending and depth writes.
void RendererGl33::drawMeshItems(std::vector<DrawItem>& items, bool transparent, const Frame& f) {
    if (items.empty()) return;
    instances_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) fillInstance(instances_[i], *items[i].renderer, drawMatrix(*items[i].renderer));
    meshes_.uploadInstances(instances_);
    // Transparent surfaces keep their back-to-front order: a batch is a run of neighbours that can share a draw.
    if (transparent) makeBatches(items);
    // Values no batch can have, so the first batch sets program, flags and texture.
    const GlProgram* bound = nullptr;
    unsigned boundFlags = ~0u;
    GLuint boundTexture = ~0u;
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) {
        const DrawItem& d = items[batch.first];
        // Lit receivers under a shadowing sun take a variant that samples the shadow map; plain colours one
        // that samples no texture.
        GlProgram& p = meshProgram(f.shadows && (d.flags & kReceive) && (d.flags & kLit), d.texture != textures_.white());
        if (&p != bound) {
            p.use();
            bound = &p;
            // The lit and double-sided uniforms belong to the program, so a switch has to send
            // them again. The texture binding belongs to the context and survives the switch.
            boundFlags = ~0u;
        }
        if (d.flags != boundFlags) {
            glUniform1i(p.at(GlUniform::Lit), (d.flags & kLit) ? 1 : 0);
            glUniform1i(p.at(GlUniform::DoubleSided), (d.flags & kDoubleSided) ? 1 : 0);
            if (d.flags & kDoubleSided) glDisable(GL_CULL_FACE);
            else glEnable(GL_CULL_FACE);
            boundFlags = d.flags;
        }
        if (d.texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, d.texture);
            boundTexture = d.texture;
        }
        // The draw call below takes no starting instance, so the batch's offset is given while
        // binding.
        meshes_.bindForInstances(*d.gpu, batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, d.gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(batch.count));
        ++stats_.drawCalls;
        stats_.objects += int(batch.count);
        stats_.triangles += long(d.gpu->indexCount / 3) * long(batch.count);
    }
    // Unbound so that later buffer calls do not alter the last mesh's vertex array.
    glBindVertexArray(0);
}

// Collects all quads on the CPU first, texts, then particles, then trails, and draws them at the
// end. Uses the blending and depth state of the transparent pass.
void RendererGl33::drawSprites(RenderLists& lists, Camera& camera, const Mat4& viewProj, const Frame& f) {
    sprites_.clear();
    const int mask = camera.cullingMask();
    // The same layer rule as in collectMeshes().
    auto visible = [mask](const Component& c) {
        const int layer = c.object().layer();
        return c.isActiveAndEnabled() && (layer < 0 || layer >= 32 || (unsigned(mask) & (1u << layer)));
    };
    // 3D texts: glyph quads from the shared atlas.
    const GLuint atlasId = textures_.atlas(atlas_);
    for (TextMesh* t : lists.texts) {
        if (!visible(*t)) continue;
        const auto& quads = t->quads(fonts_, atlas_);
        const Mat4 w = drawMatrix(*t);
        sprites_.setState(atlasId, GlSpriteStream::Blend::Alpha);
        for (const TextQuad& q : quads) {
            // Corners run around the quad from p0, and the texture coordinates below follow the
            // same order.
            const Vec3 p[4] = {Vec3(w * Vec4(q.p0.x, q.p0.y, 0, 1)), Vec3(w * Vec4(q.p0.x, q.p1.y, 0, 1)),
                               Vec3(w * Vec4(q.p1.x, q.p1.y, 0, 1)), Vec3(w * Vec4(q.p1.x, q.p0.y, 0, 1))};
            const Vec2 uv[4] = {{q.uv0.x, q.uv0.y}, {q.uv0.x, q.uv1.y}, {q.uv1.x, q.uv1.y}, {q.uv1.x, q.uv0.y}};
            sprites_.quad(p, uv, t->color());
        }
    }
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    const Vec3 eye = camera.transform().position();
    // Particles: billboards facing the camera, turned by their own rotation.
    for (ParticleSystem* ps : lists.particles) {
        if (!visible(*ps) || ps->particles().empty()) continue;
        const GLuint tex = ps->texture.empty() ? textures_.dot() : textures_.get(ps->texture).id;
        sprites_.setState(tex, ps->additive ? GlSpriteStream::Blend::Additive : GlSpriteStream::Blend::Alpha);
        const Mat4 w = drawMatrix(*ps);
        static const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const Particle& p : ps->particles()) {
            // World-space particles already hold their final position; the others move with the
            // object.
            const Vec3 c = ps->worldSpace ? p.position : Vec3(w * Vec4(p.position, 1.f));
            const float h = ps->sizeOf(p) * 0.5f;
            const float a = glm::radians(p.rotation), cs = std::cos(a) * h, sn = std::sin(a) * h;
            // The camera's axes turned by the particle's angle and scaled to half its size. At 90
            // degrees rx becomes up and ry becomes -right, a quarter turn.
            const Vec3 rx = right * cs + up * sn, ry = -right * sn + up * cs;
            const Vec3 q[4] = {c - rx - ry, c - rx + ry, c + rx + ry, c + rx - ry};
            sprites_.quad(q, uv, ps->colorOf(p));
        }
    }
    // Trails: a camera-facing ribbon through the laid points and the object's current position.
    for (TrailRenderer* tr : lists.trails) {
        const auto& pts = tr->points();
        if (!visible(*tr) || pts.empty()) continue;
        const GLuint tex = textures_.get(tr->texture).id;
        sprites_.setState(tex, tr->additive ? GlSpriteStream::Blend::Additive : GlSpriteStream::Blend::Alpha);
        const std::size_t n = pts.size();
        const Vec3 head = tr->transform().position();
        auto pointAt = [&](std::size_t i) { return i < n ? pts[i].position : head; };
        auto fracAt = [&](std::size_t i) { return i < n ? tr->ageFraction(pts[i]) : 0.f; };
        // The object's own position is added as a last point unless it still sits on the newest
        // laid one, which would make a segment without length. A single point draws nothing, so
        // the divisions by count - 1 below are reached only with two or more.
        const std::size_t count = glm::distance(pts.back().position, head) > 1e-4f ? n + 1 : n;
        Vec3 prevL{0.f}, prevR{0.f};
        Color prevC;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 p = pointAt(i);
            // From the previous point to the next, clamped at both ends, so the ribbon bends
            // smoothly at inner points.
            const Vec3 tangent = pointAt(std::min(i + 1, count - 1)) - pointAt(i > 0 ? i - 1 : 0);
            // Perpendicular to both the trail and the line of sight, so the ribbon's flat side
            // faces the eye. Looking straight along the trail gives no direction, and the camera's
            // right is used instead.
            Vec3 side = glm::cross(tangent, eye - p);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : right;
            const float t = fracAt(i);
            // Width follows age: from 0.4 to 0 at half age it is 0.2, so 0.1 to each side. The
            // head has age 0 and the full start width.
            const float half = 0.5f * (tr->startWidth + (tr->endWidth - tr->startWidth) * t);
            const Color c = Color::lerp(tr->startColor, tr->endColor, t);
            const Vec3 L = p - side * half, R = p + side * half;
            // Each segment reuses the previous point's edge and colour, which leaves no gap at the
            // joints.
            if (i > 0) {
                const Vec3 q[4] = {prevL, L, R, prevR};
                const float u0 = float(i - 1) / float(count - 1), u1 = float(i) / float(count - 1);
                const Vec2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
                const Color cs[4] = {prevC, c, c, prevC};
                sprites_.quad(q, uv, cs);
            }
            prevL = L;
            prevR = R;
            prevC = c;
        }
    }
    if (sprites_.quadCount() == 0) return;
    textures_.atlas(atlas_);  // texts may have added glyphs
    spriteProgram_.use();
    glUniformMatrix4fv(spriteProgram_.at(GlUniform::ViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(spriteProgram_.at(GlUniform::CamPos), 1, glm::value_ptr(f.eye));
    glUniform4fv(spriteProgram_.at(GlUniform::Fog), 1, glm::value_ptr(f.fogParams));
    glUniform3fv(spriteProgram_.at(GlUniform::FogColor), 1, glm::value_ptr(f.fogColor));
    // Ribbons and turned texts can show either side, and the mesh pass may have left culling on.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    stats_.drawCalls += sprites_.draw();
}

}  // namespace engine
