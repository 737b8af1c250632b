#include "engine/render/renderer_gl33.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_lists.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_gl33_frame.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
Vec3 rgb(const Color& c, float k = 1.f) { return Vec3(c.r, c.g, c.b) * k; }
}  // namespace

RendererGl33::RendererGl33(EngineContext& context)
    : context_(context), fonts_(context.assets), textures_(*context.assets), frame_(std::make_unique<Frame>()) {
    std::string error;
    if (!meshProgram_.build(gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, error) ||
        !shadowProgram_.build(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error) ||
        !spriteProgram_.build(gl_shaders::kSpriteVertex, gl_shaders::kSpriteFragment, error))
        throw std::runtime_error("render: shaders do not build: " + error);
    canvas_ = std::make_unique<OverlayCanvasGl>(textures_, atlas_, fonts_);
    meshProgram_.use();
    glUniform1i(meshProgram_.uniform("uTex"), 0);
    glUniform1i(meshProgram_.uniform("uShadowMap"), 1);
    spriteProgram_.use();
    glUniform1i(spriteProgram_.uniform("uTex"), 0);
    glFrontFace(GL_CW);  // front faces wind clockwise in the left-handed world
}

RendererGl33::~RendererGl33() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

void RendererGl33::ensureShadowTarget() {
    if (shadowFbo_) return;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) logLine("render: the shadow map cannot be made");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RendererGl33::beginFrame(Scene& scene) {
    auto* lists = scene.findSystem<RenderLists>();
    if (!lists) return;
    const long frame = context_.time.frameCount();
    for (const MeshRenderer* m : lists->meshRenderers) m->transform().rememberDrawPose(frame);
    for (const TextMesh* t : lists->texts) t->transform().rememberDrawPose(frame);
    for (const ParticleSystem* p : lists->particles) p->transform().rememberDrawPose(frame);
    for (const Camera* c : lists->cameras) c->transform().rememberDrawPose(frame);
}

Mat4 RendererGl33::drawMatrix(const Component& c) const {
    return c.transform().drawMatrix(interpolation_, context_.time.frameCount());
}

Mat4 RendererGl33::viewMatrix(const Camera& camera) const {
    // The camera's pose without its scale, as Camera::viewMatrix has it.
    Mat4 world = drawMatrix(camera);
    for (int c = 0; c < 3; ++c) world[c] = Vec4(glm::normalize(Vec3(world[c])), 0.f);
    return glm::inverse(world);
}

void RendererGl33::render(Scene& scene, float interpolation) {
    stats_ = {};
    interpolation_ = interpolation;
    ++frames_;
    if (frames_ % 300 == 0) meshes_.sweep();
    const int W = context_.screen.width, H = context_.screen.height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, W, H);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    auto* lists = scene.findSystem<RenderLists>();
    cameras_.clear();
    if (lists)
        for (Camera* c : lists->cameras)
            if (c->isActiveAndEnabled()) cameras_.push_back(c);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Clear the whole screen unless the first camera does it anyway.
    const bool firstCovers = !cameras_.empty() && cameras_[0]->clearMode() == CameraClear::Color &&
                             cameras_[0]->rect() == Rect{0, 0, 1, 1};
    if (!firstCovers) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (lists && !cameras_.empty()) {
        Frame& f = *frame_;
        f = Frame{};
        const RenderSettings* settings = nullptr;
        for (RenderSettings* s : lists->settings)
            if (s->isActiveAndEnabled()) { settings = s; break; }
        if (settings) {
            f.sky = rgb(settings->ambientSky, settings->ambientIntensity);
            f.ground = rgb(settings->ambientGround, settings->ambientIntensity);
            f.fog = settings->fog;
            f.fogParams = {settings->fogStart, settings->fogEnd, settings->fog ? 1.f : 0.f, 0.f};
            f.fogColor = rgb(settings->fogColor);
        } else {
            // The same as a RenderSettings left at its defaults.
            f.sky = rgb(Color::fromHex(0xBFE3FF), 0.55f);
            f.ground = rgb(Color::fromHex(0x8A7560), 0.55f);
        }
        bool sun = false;
        for (Light* l : lists->lights) {
            if (!l->isActiveAndEnabled()) continue;
            if (l->type() == LightType::Directional && !sun) {
                sun = true;
                f.lightDir = -glm::normalize(l->transform().forward());
                f.lightColor = rgb(l->color(), l->intensity());
                f.shadows = l->castShadows();
                f.shadowStrength = l->shadowStrength();
            } else if (l->type() == LightType::Point && f.pointCount < 4) {
                f.pointPos[f.pointCount] = Vec4(l->transform().position(), std::max(0.01f, l->range()));
                f.pointColor[f.pointCount] = rgb(l->color(), l->intensity());
                ++f.pointCount;
            }
        }
        if (f.shadows) renderShadowMap(*lists, f, scene);
        for (Camera* c : cameras_) renderCamera(*c, *lists, f);
    }
    stats_.cameras = int(cameras_.size());
    drawOverlay(scene);
    capture();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) logf("render: GL error 0x%x in frame %ld", e, frames_);
}

void RendererGl33::renderCamera(Camera& camera, RenderLists& lists, Frame& f) {
    const Rect r = camera.pixelRect();
    const GLint x = GLint(r.x), y = GLint(r.y);
    const GLsizei w = GLsizei(r.width), h = GLsizei(r.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    if (camera.clearMode() != CameraClear::None) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        glDepthMask(GL_TRUE);
        if (camera.clearMode() == CameraClear::Color) {
            const Color& bg = camera.backgroundColor();
            glClearColor(bg.r, bg.g, bg.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    const Mat4 view = viewMatrix(camera);
    const Mat4 viewProj = camera.projectionMatrix() * view;
    f.eye = Vec3(drawMatrix(camera)[3]);
    collectMeshes(lists, viewProj, f.eye, camera.cullingMask());

    meshProgram_.use();
    glUniformMatrix4fv(meshProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(meshProgram_.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    glUniform3fv(meshProgram_.uniform("uLightDir"), 1, glm::value_ptr(f.lightDir));
    glUniform3fv(meshProgram_.uniform("uLightColor"), 1, glm::value_ptr(f.lightColor));
    glUniform3fv(meshProgram_.uniform("uSky"), 1, glm::value_ptr(f.sky));
    glUniform3fv(meshProgram_.uniform("uGround"), 1, glm::value_ptr(f.ground));
    glUniform1f(meshProgram_.uniform("uShadowStrength"), f.shadowStrength);
    glUniform2f(meshProgram_.uniform("uShadowTexel"), 0.75f / float(shadowSize_), 0.75f / float(shadowSize_));
    glUniform1i(meshProgram_.uniform("uPointCount"), f.pointCount);
    if (f.pointCount) {
        glUniform4fv(meshProgram_.uniform("uPointPos[0]"), f.pointCount, glm::value_ptr(f.pointPos[0]));
        glUniform3fv(meshProgram_.uniform("uPointColor[0]"), f.pointCount, glm::value_ptr(f.pointColor[0]));
    }
    glUniform3fv(meshProgram_.uniform("uCamPos"), 1, glm::value_ptr(f.eye));
    glUniform4fv(meshProgram_.uniform("uFog"), 1, glm::value_ptr(f.fogParams));
    glUniform3fv(meshProgram_.uniform("uFogColor"), 1, glm::value_ptr(f.fogColor));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowTex_ : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshItems(opaque_, false, f);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshItems(transparent_, true, f);
    drawSprites(lists, camera, viewProj, f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void RendererGl33::drawOverlay(Scene& scene) {
    const int W = context_.screen.width, H = context_.screen.height;
    canvas_->begin({float(W), float(H)});
    if (auto* overlays = scene.findSystem<OverlayRegistry>()) overlays->drawAll(*canvas_);
    stats_.overlayQuads = int(canvas_->quadCount());
    if (canvas_->quadCount() == 0) return;
    glViewport(0, 0, W, H);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    spriteProgram_.use();
    const Mat4 pixels = glm::ortho(0.f, float(W), 0.f, float(H), -1.f, 1.f);
    glUniformMatrix4fv(spriteProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(pixels));
    glUniform4f(spriteProgram_.uniform("uFog"), 0, 0, 0, 0);
    stats_.drawCalls += canvas_->finish();
    glDisable(GL_BLEND);
}

void RendererGl33::capture() {
    if (captures_.empty()) return;
    const int W = context_.screen.width, H = context_.screen.height;
    Image image;
    image.resize(W, H);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipRows();  // GL reads bottom-up
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    auto pending = std::move(captures_);
    captures_.clear();
    for (auto& done : pending) done(image);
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

    // Casters: opaque renderers that cast shadows, grouped by mesh.
    opaque_.clear();
    for (MeshRenderer* m : lists.meshRenderers) {
        if (!m->castShadows() || m->material().transparent || !m->isActiveAndEnabled()) continue;
        const GlMeshes::Gpu* gpu = meshes_.get(m->drawnMeshShared());
        if (gpu) opaque_.push_back({m, gpu, 0, 0, 0});
    }
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) { return a.gpu < b.gpu; });
    instances_.clear();
    for (const DrawItem& d : opaque_) {
        MeshInstance in{};
        const Mat4 m = drawMatrix(*d.renderer);
        std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, in.model);
        instances_.push_back(in);
    }
    meshes_.uploadInstances(instances_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // both faces cast: thin and open shapes still shadow
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    shadowProgram_.use();
    glUniformMatrix4fv(shadowProgram_.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (std::size_t i = 0; i < opaque_.size();) {
        std::size_t j = i + 1;
        while (j < opaque_.size() && opaque_[j].gpu == opaque_[i].gpu) ++j;
        meshes_.bindForInstances(*opaque_[i].gpu, i);
        glDrawElementsInstanced(GL_TRIANGLES, opaque_[i].gpu->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(j - i));
        ++stats_.drawCalls;
        i = j;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
