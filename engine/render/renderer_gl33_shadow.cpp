// The GL renderer's shadow map. Still casters are drawn into a map of their own only when one of them, the sun
// or the view changes; each frame that map is copied back over the part where moving casters were and are
// (the batsman, the bowler, the ball, turning sails) and only those are drawn again, there. The street's
// shadow costs nothing while it stands still.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_lists.h"
#include "engine/render/renderer_gl33.h"
#include "engine/render/renderer_gl33_frame.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

/// Texels added around a moving caster's part of the map (depth offset and filtering reach a little further).
constexpr int kPad = 3;
/// A caster's flag: a closed solid, drawn with its back faces culled (its front faces are nearer the sun).
constexpr unsigned kClosed = 1;

GLuint makeDepthTarget(GLuint& fbo, int size) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // 16 bits of depth are ample over the shadowed part of the street and halve the maps' memory.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logLine("render: the shadow map cannot be made");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return tex;
}

std::uint64_t mix(std::uint64_t h, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
    return h;
}

}  // namespace

void RendererGl33::ensureShadowTarget() {
    if (shadowFbo_) return;
    shadowTex_ = makeDepthTarget(shadowFbo_, shadowSize_);
    staticShadowTex_ = makeDepthTarget(staticShadowFbo_, shadowSize_);
    // The still map is only ever copied, texel for texel: read as plain depths.
    glBindTexture(GL_TEXTURE_2D, staticShadowTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenVertexArrays(1, &emptyVao_);
    staticValid_ = false;
}

void RendererGl33::drawCasters(const std::vector<DrawItem>& items, std::size_t first) {
    for (std::size_t i = 0; i < items.size();) {
        std::size_t j = i + 1;
        while (j < items.size() && items[j].gpu == items[i].gpu && items[j].flags == items[i].flags) ++j;
        if (i == 0 || items[i].flags != items[i - 1].flags) {
            if (items[i].flags & kClosed) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
        }
        meshes_.bindForInstances(*items[i].gpu, first + i);
        glDrawElementsInstanced(GL_TRIANGLES, items[i].gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
        ++stats_.drawCalls;
        i = j;
    }
}

void RendererGl33::renderShadowMap(RenderLists& lists, Frame& f, Scene& scene) {
    ensureShadowTarget();
    Camera* view = Camera::main(scene);
    if (!view) view = cameras_.front();
    Light* sun = nullptr;
    for (Light* l : lists.lights)
        if (l->isActiveAndEnabled() && l->type() == LightType::Directional) { sun = l; break; }
    // A sphere around the part of the view that gets shadows; the light looks at it along its direction.
    const float farD = std::min(view->farClipPlane(), sun ? sun->shadowDistance() : 60.f);
    const float nearD = view->nearClipPlane();
    Vec3 corners[8];
    int k = 0;
    for (float d : {nearD, farD})
        for (float vx : {0.f, 1.f})
            for (float vy : {0.f, 1.f}) corners[k++] = view->viewportToWorldPoint({vx, vy, d});
    Vec3 center(0.f);
    for (const Vec3& c : corners) center += c / 8.f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, center));
    radius = std::ceil(radius);
    const Vec3 dir = -f.lightDir;  // the way light travels
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(center - dir * (radius * 2.f), center, up);
    // Snap the centre to whole shadow-map texels so the edges do not crawl as the camera moves.
    const float texel = 2.f * radius / float(shadowSize_);
    Vec4 c = lightView * Vec4(center, 1.f);
    const Vec2 snapped = glm::floor(Vec2(c) / texel) * texel;
    lightView = glm::translate(Mat4(1.f), Vec3(snapped.x - c.x, snapped.y - c.y, 0.f)) * lightView;
    const Mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, radius * 4.f);
    const Mat4 lightViewProj = lightProj * lightView;
    const Mat4 bias = glm::translate(Mat4(1.f), Vec3(0.5f)) * glm::scale(Mat4(1.f), Vec3(0.5f));
    f.shadowMatrix = bias * lightViewProj;

    // Casters: opaque renderers that cast shadows, each still or moving (ShadowCasters).
    opaque_.clear();
    movingCasters_.clear();
    std::uint64_t key = mix(14695981039346656037ull, glm::value_ptr(lightViewProj), sizeof(float) * 16);
    int rect[4] = {shadowSize_, shadowSize_, 0, 0};
    instances_.clear();
    for (MeshRenderer* m : lists.meshRenderers) {
        if (!m->castShadows() || m->material().transparent || !m->isActiveAndEnabled()) continue;
        // Round casters a few texels across cast through fewer facets.
        const Bounds wb = m->worldBounds();
        const float across = 2.f * std::max({wb.extents.x, wb.extents.y, wb.extents.z}) / texel;
        const GlMeshes::Gpu* gpu = meshes_.get(m->drawnMeshShared(detailFor(across)));
        if (!gpu) continue;
        // A mirrored solid winds the other way round: both its faces are drawn.
        const bool closed = m->drawsClosedSolid() && !m->material().doubleSided &&
                            glm::determinant(glm::mat3(m->transform().localToWorld())) > 0.f;
        const unsigned flags = closed ? kClosed : 0;
        const DrawItem item{m, gpu, 0, flags, 0};
        if (casters_.moving(*m, frames_)) {
            movingCasters_.push_back(item);
            // Where its shadow falls on the map: its box as the light sees it, where it is drawn.
            const Mat4 drawn = drawMatrix(*m);
            const Bounds b = m->drawnMesh()->bounds();
            for (int corner = 0; corner < 8; ++corner) {
                const Vec3 e((corner & 1) ? b.extents.x : -b.extents.x, (corner & 2) ? b.extents.y : -b.extents.y,
                             (corner & 4) ? b.extents.z : -b.extents.z);
                const Vec4 p = lightViewProj * (drawn * Vec4(b.center + e, 1.f));
                const float tx = (p.x / p.w * 0.5f + 0.5f) * float(shadowSize_);
                const float ty = (p.y / p.w * 0.5f + 0.5f) * float(shadowSize_);
                rect[0] = std::min(rect[0], int(std::floor(tx)) - kPad);
                rect[1] = std::min(rect[1], int(std::floor(ty)) - kPad);
                rect[2] = std::max(rect[2], int(std::ceil(tx)) + kPad);
                rect[3] = std::max(rect[3], int(std::ceil(ty)) + kPad);
            }
        } else {
            opaque_.push_back(item);
            key = mix(key, &m, sizeof(m));
            key = mix(key, &gpu, sizeof(gpu));
            key = mix(key, glm::value_ptr(m->transform().localToWorld()), sizeof(float) * 16);
        }
    }
    if (frames_ % 300 == 0) casters_.forgetUnseen(frames_);
    auto byMesh = [](const DrawItem& a, const DrawItem& b) { return a.flags != b.flags ? a.flags < b.flags : a.gpu < b.gpu; };
    std::sort(opaque_.begin(), opaque_.end(), byMesh);
    std::sort(movingCasters_.begin(), movingCasters_.end(), byMesh);
    const bool redrawStill = !staticValid_ || key != staticKey_;
    // Still casters are drawn where the simulation has them (as their key has it), moving ones where they are seen.
    auto addInstances = [this](const std::vector<DrawItem>& items, bool still) {
        for (const DrawItem& d : items) {
            MeshInstance in{};
            const Mat4 m = still ? d.renderer->transform().localToWorld() : drawMatrix(*d.renderer);
            std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, in.model);
            instances_.push_back(in);
        }
    };
    if (redrawStill) addInstances(opaque_, true);
    const std::size_t movingFirst = instances_.size();
    addInstances(movingCasters_, false);

    // The part of the map to bring back and draw again: where moving casters were last frame and are now.
    for (int i = 0; i < 2; ++i) rect[i] = std::clamp(rect[i], 0, shadowSize_);
    for (int i = 2; i < 4; ++i) rect[i] = std::clamp(rect[i], 0, shadowSize_);
    int touched[4] = {std::min(rect[0], movingRect_[0]), std::min(rect[1], movingRect_[1]),
                      std::max(rect[2], movingRect_[2]), std::max(rect[3], movingRect_[3])};
    if (movingRect_[2] <= movingRect_[0] || movingRect_[3] <= movingRect_[1]) std::copy(rect, rect + 4, touched);
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) std::copy(movingRect_, movingRect_ + 4, touched);
    const bool anyTouched = touched[2] > touched[0] && touched[3] > touched[1];
    std::copy(rect, rect + 4, movingRect_);
    if (!redrawStill && !anyTouched) return;  // nothing moved: last frame's map stands

    if (!instances_.empty()) meshes_.uploadInstances(instances_);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    shadowProgram_.use();
    glUniformMatrix4fv(shadowProgram_.at(GlUniform::ViewProj), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glViewport(0, 0, shadowSize_, shadowSize_);
    if (redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo_);
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(opaque_, 0);
        staticKey_ = key;
        staticValid_ = true;
    }
    // Bring the still map back where it changed (all of it after a redraw), then the moving casters there. The
    // copy is drawn: a copy on the CPU would first wait for every frame still being rasterised.
    const int* copy = touched;
    const int whole[4] = {0, 0, shadowSize_, shadowSize_};
    if (redrawStill) copy = whole;
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    depthCopyProgram_.use();
    const float size = float(shadowSize_);
    glUniform4f(depthCopyRect_, float(copy[0]) / size, float(copy[1]) / size, float(copy[2]) / size, float(copy[3]) / size);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, staticShadowTex_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats_.drawCalls;
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    shadowProgram_.use();
    if (!movingCasters_.empty()) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);
        drawCasters(movingCasters_, movingFirst);
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    bindSceneTarget();
}

}  // namespace engine
