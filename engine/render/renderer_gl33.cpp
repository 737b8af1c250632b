/*
 * Draws a frame with OpenGL in a fixed order. beginFrame notes the poses before the simulation
 * moves things; render then picks the scale, gathers the lights, draws the shadow map, draws each
 * camera into an offscreen picture, copies that picture to the window, adds the overlay at full
 * size and serves the captures. Lighting passes from lightFrame to the camera passes through one
 * Frame, which is reset for each picture. The GL calls, destructor included, need the window's
 * context to be current.
 */
#include "engine/render/renderer_gl33.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/app/gl_context.h"
#include "engine/app/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/program_binaries.h"
#include "engine/render/render_lists.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer_gl33_frame.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/stable_sort_small.h"

namespace engine {

namespace {
// Drops alpha and scales the colour by `k`, which is how an intensity reaches the shaders: they
// get one colour already multiplied.
Vec3 rgb(const Color& c, float k = 1.f) { return Vec3(c.r, c.g, c.b) * k; }
}  // namespace

RendererGl33::RendererGl33(EngineContext& context, std::filesystem::path keptPrograms)
    : context_(context), fonts_(context.assets), textures_(*context.assets), frame_(std::make_unique<Frame>()) {
    std::string error;
    ProgramBinaries kept(std::move(keptPrograms));
    // The mesh program's variants: the same fragment source with defines after its version line.
    for (int v = 0; v < 4; ++v) {
        // Bit 1 of `v` adds the shadow define and bit 0 the texture define, so variant 3 has both;
        // meshProgram() picks with the same bits. The defines go in after the first newline
        // because GLSL wants the version line ahead of them.
        std::string fragment = gl_shaders::kMeshFragment;
        const std::string defines = std::string(v & 2 ? gl_shaders::kMeshShadowsDefine : "") +
                                    (v & 1 ? gl_shaders::kMeshTexturedDefine : "");
        fragment.insert(fragment.find('\n') + 1, defines);
        if (!meshPrograms_[v].build(gl_shaders::kMeshVertex, fragment.c_str(), error, &kept))
            throw std::runtime_error("render: shaders do not build: " + error);
    }
    if (!shadowProgram_.build(gl_shaders::kShadowVertex, gl_shaders::kShadowFragment, error, &kept) ||
        !spriteProgram_.build(gl_shaders::kSpriteVertex, gl_shaders::kSpriteFragment, error, &kept) ||
        !overlayProgram_.build(gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment, error, &kept) ||
        !depthCopyProgram_.build(gl_shaders::kDepthCopyVertex, gl_shaders::kDepthCopyFragment, error, &kept))
        throw std::runtime_error("render: shaders do not build: " + error);
    kept.save();
    releaseShaderCompiler();  // nothing is compiled from source after this
    canvas_ = std::make_unique<OverlayCanvasGl>(textures_, atlas_, fonts_);
    // Sampler units are stored in the program, so setting them once is enough. Unit 0 carries the
    // surface texture and unit 1 the shadow map, and the draw code must bind to those same units.
    for (GlProgram& p : meshPrograms_) {
        p.use();
        glUniform1i(p.at(GlUniform::Tex), 0);
        glUniform1i(p.at(GlUniform::ShadowMap), 1);
    }
    depthCopyRect_ = depthCopyProgram_.uniform("uRect");
    for (GlProgram* p : {&spriteProgram_, &overlayProgram_, &depthCopyProgram_}) {
        p->use();
        glUniform1i(p->at(GlUniform::Tex), 0);
    }
    glFrontFace(GL_CW);  // front faces wind clockwise in the left-handed world
}

// Defined here, not in the header, because the header only declares Frame and its unique_ptr needs
// the full type to delete it. A name still 0 belongs to a target that was not made.
RendererGl33::~RendererGl33() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (staticShadowFbo_) glDeleteFramebuffers(1, &staticShadowFbo_);
    if (staticShadowTex_) glDeleteTextures(1, &staticShadowTex_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColor_) glDeleteRenderbuffers(1, &sceneColor_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
}

// Makes the offscreen picture, or gives it new storage when the size changes; the GL names are
// kept. The size is stored after a failure too, so a target that cannot be made is not tried
// again, nor logged again, until the size changes.
void RendererGl33::ensureSceneTarget(int width, int height) {
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenRenderbuffers(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    // From here on sceneTargetMade_ decides where the cameras draw. Without the picture nothing
    // can be scaled up afterwards, so the scale is pinned to 1.
    sceneTargetMade_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!sceneTargetMade_) {
        logLine("render: the scene's own picture cannot be made; drawing straight to the window at full size");
        scale_.setFixed(1.f);
        drawScale_ = 1.f;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    sceneWidth_ = width;
    sceneHeight_ = height;
}

void RendererGl33::bindSceneTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTargetMade_ ? sceneFbo_ : 0);
}

void RendererGl33::presentSceneTarget() {
    if (!sceneTargetMade_) return;
    const int W = context_.screen.width, H = context_.screen.height;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A blit obeys the scissor test, so a rectangle left enabled would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    const bool same = drawnWidth_ == W && drawnHeight_ == H;
    // Reads only the corner drawn this frame. At equal size each pixel is copied as it is;
    // otherwise linear filtering stretches the corner over the window.
    glBlitFramebuffer(0, 0, drawnWidth_, drawnHeight_, 0, 0, W, H, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Must run before the simulation changes the transforms: these poses, marked with the frame
// number, are the older end that drawMatrix() blends from.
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
    // Normalizing the three axis columns removes the scale and keeps the rotation; column 3, the
    // position, is untouched. With an object scale of 2 left in, the inverse would show the scene
    // at half size.
    for (int c = 0; c < 3; ++c) world[c] = Vec4(glm::normalize(Vec3(world[c])), 0.f);
    return glm::inverse(world);
}

void RendererGl33::render(Scene& scene, float interpolation) {
    stats_ = {};
    interpolation_ = interpolation;
    ++frames_;
    if (frames_ % 300 == 0) meshes_.sweep();
    textures_.beginFrame(frames_);
    const int W = context_.screen.width, H = context_.screen.height;
    int fps = context_.screen.targetFrameRate;
    // The cap only lowers the target or stands in for a missing one: target 120 with cap 60 gives
    // 60, target 0 with cap 60 gives 60, target 30 with cap 60 stays 30. A cap of 0 or less
    // changes nothing.
    if (context_.screen.frameRateCap > 0 && (fps <= 0 || fps > context_.screen.frameRateCap)) fps = context_.screen.frameRateCap;
    scale_.setScreenHeight(H);
    drawScale_ = scale_.update(context_.screen.frameBusySeconds, fps);
    // At scale 0.75 a 1920 by 1080 window gives 1440 by 810. The floor of 1 keeps a window without
    // area from asking for an empty picture.
    const int sceneW = std::max(1, int(std::lround(float(W) * drawScale_)));
    const int sceneH = std::max(1, int(std::lround(float(H) * drawScale_)));
    // The scene always goes to a picture of its own (the window has no depth buffer to spare its memory). The
    // picture is made once for the largest scale and a smaller scale draws into its corner: made again at each
    // change of scale, its buffers came and went several times a minute and left the heap in pieces.
    ensureSceneTarget(std::max(sceneW, int(std::lround(float(W) * scale_.largest()))),
                      std::max(sceneH, int(std::lround(float(H) * scale_.largest()))));
    drawnWidth_ = sceneW;
    drawnHeight_ = sceneH;

    auto* lists = scene.findSystem<RenderLists>();
    cameras_.clear();
    if (lists)
        for (Camera* c : lists->cameras)
            if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Stable, so cameras of equal depth keep their order in the list from frame to frame.
    stableSortSmall(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    Frame& f = *frame_;
    // lightFrame() counts point lights upwards and sets the sun only if it finds one, so it has to
    // start from a fresh Frame or last frame's lights would stay.
    f = Frame{};
    const bool drawsScene = lists && !cameras_.empty();
    if (drawsScene) {
        lightFrame(*lists, f);
        if (f.shadows) renderShadowMap(*lists, f, scene);
    }
    // The scene is drawn into its own picture, which leaves the window's buffer alone until the picture is
    // copied onto it: the last frame goes out then. Drawing straight to the window (no picture of its own) needs
    // the window now.
    windowNeeded_ = false;
    if (!sceneTargetMade_) needWindow();

    // Bound after the shadow pass, which draws into a target and viewport of its own.
    bindSceneTarget();
    glViewport(0, 0, sceneTargetMade_ ? sceneW : W, sceneTargetMade_ ? sceneH : H);
    glDisable(GL_SCISSOR_TEST);
    // glClear skips the depth buffer while depth writes are off, so they are switched on before
    // any clear.
    glDepthMask(GL_TRUE);
    // Clear the whole screen unless the first camera does it anyway.
    const bool firstCovers = !cameras_.empty() && cameras_[0]->clearMode() == CameraClear::Color &&
                             cameras_[0]->rect() == Rect{0, 0, 1, 1};
    if (!firstCovers) {
        // Only the part of the picture that is drawn this frame.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, sceneTargetMade_ ? sceneW : W, sceneTargetMade_ ? sceneH : H);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (drawsScene)
        for (Camera* c : cameras_) renderCamera(*c, *lists, f);
    // The copy in presentSceneTarget() is the first write to the window's buffer, so the hook has
    // to run before it. If the cameras drew straight to the window it has already run, and this
    // call does nothing.
    needWindow();
    stats_.cameras = int(cameras_.size());
    presentSceneTarget();
    // The overlay comes after the copy, so it lies over the scene at window resolution, and the
    // capture comes last so that it includes both.
    drawOverlay(scene);
    capture();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) logf("render: GL error 0x%x in frame %ld", e, frames_);
}

// The first enabled settings count, and the first enabled directional light becomes the sun;
// further directional lights are ignored. Point lights are taken in list order up to four, not by
// distance or brightness.
void RendererGl33::lightFrame(RenderLists& lists, Frame& f) {
    const RenderSettings* settings = nullptr;
    for (RenderSettings* s : lists.settings)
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
    for (Light* l : lists.lights) {
        if (!l->isActiveAndEnabled()) continue;
        if (l->type() == LightType::Directional && !sun) {
            sun = true;
            // Negated, so the vector points from the surface towards the sun.
            f.lightDir = -glm::normalize(l->transform().forward());
            f.lightColor = rgb(l->color(), l->intensity());
            f.shadows = l->castShadows();
            f.shadowStrength = l->shadowStrength();
        } else if (l->type() == LightType::Point && f.pointCount < 4) {
            // The range travels in w and is kept at 0.01 or more, so a light with range 0 does not
            // send a zero to the shader.
            f.pointPos[f.pointCount] = Vec4(l->transform().position(), std::max(0.01f, l->range()));
            f.pointColor[f.pointCount] = rgb(l->color(), l->intensity());
            ++f.pointCount;
        }
    }
}

// Can be called from every place about to draw into the window: render() clears the flag once per
// frame and only the first call after that runs the hook.
void RendererGl33::needWindow() {
    if (windowNeeded_) return;
    windowNeeded_ = true;
    if (beforeWindowDraw_) beforeWindowDraw_();
}

void RendererGl33::renderCamera(Camera& camera, RenderLists& lists, Frame& f) {
    const Rect r = camera.pixelRect();
    // On the scaled-down picture, the camera's rectangle shrinks with it (edges rounded alike, so cameras meet).
    const float k = drawScale_;
    // Both edges are rounded and the size is their difference. At scale 0.5, cameras spanning 0 to
    // 501 and 501 to 1002 get 0 to 251 and 251 to 501; rounding the widths alone would make both
    // 251 and overlap by a pixel.
    const GLint x = GLint(std::lround(r.x * k)), y = GLint(std::lround(r.y * k));
    const GLsizei w = GLsizei(std::lround((r.x + r.width) * k)) - x, h = GLsizei(std::lround((r.y + r.height) * k)) - y;
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    if (camera.clearMode() != CameraClear::None) {
        // The viewport does not limit glClear; without the scissor one camera's clear would wipe
        // the others' parts of the picture.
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
    const Mat4 projection = camera.projectionMatrix();
    const Mat4 viewProj = projection * viewMatrix(camera);
    f.eye = Vec3(drawMatrix(camera)[3]);
    // The factor is the pixels one unit covers at distance 1. A perspective projection with a 60
    // degree vertical field has 1.732 in [1][1], so 1080 rows give about 935.
    collectMeshes(lists, viewProj, f.eye, camera.cullingMask(), projection[1][1] * 0.5f * float(h), !camera.orthographic());

    // Variants 2 and 3 sample the shadow map and are chosen only when the frame has shadows, so
    // otherwise their uniforms can stay stale.
    for (int v = 0; v < 4; ++v)
        if (f.shadows || !(v & 2)) setMeshUniforms(meshPrograms_[v], viewProj, f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, f.shadows ? shadowTex_ : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshItems(opaque_, false, f);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque background stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces and sprites still test against the opaque depth but do not write it, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
    drawMeshItems(transparent_, true, f);
    drawSprites(lists, camera, viewProj, f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Uniforms stay with their program, so one call per variant and camera serves all its batches.
// Leaves `p` in use.
void RendererGl33::setMeshUniforms(GlProgram& p, const Mat4& viewProj, const Frame& f) {
    p.use();
    glUniformMatrix4fv(p.at(GlUniform::ViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(p.at(GlUniform::ShadowMatrix), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    glUniform3fv(p.at(GlUniform::LightDir), 1, glm::value_ptr(f.lightDir));
    glUniform3fv(p.at(GlUniform::LightColor), 1, glm::value_ptr(f.lightColor));
    glUniform3fv(p.at(GlUniform::Sky), 1, glm::value_ptr(f.sky));
    glUniform3fv(p.at(GlUniform::Ground), 1, glm::value_ptr(f.ground));
    glUniform1f(p.at(GlUniform::ShadowStrength), f.shadowStrength);
    glUniform1i(p.at(GlUniform::PointCount), f.pointCount);
    // The arrays are uploaded in one call from their first element, which relies on the entries
    // being packed from index 0, as lightFrame() fills them.
    if (f.pointCount) {
        glUniform4fv(p.at(GlUniform::PointPos), f.pointCount, glm::value_ptr(f.pointPos[0]));
        glUniform3fv(p.at(GlUniform::PointColor), f.pointCount, glm::value_ptr(f.pointColor[0]));
    }
    glUniform3fv(p.at(GlUniform::CamPos), 1, glm::value_ptr(f.eye));
    glUniform4fv(p.at(GlUniform::Fog), 1, glm::value_ptr(f.fogParams));
    glUniform3fv(p.at(GlUniform::FogColor), 1, glm::value_ptr(f.fogColor));
}

void RendererGl33::drawOverlay(Scene& scene) {
    const int W = context_.screen.width, H = context_.screen.height;
    // Begun even without overlay drawers, so the quad count read below belongs to this frame.
    canvas_->begin({float(W), float(H)});
    if (auto* overlays = scene.findSystem<OverlayRegistry>()) overlays->drawAll(*canvas_);
    stats_.overlayQuads = int(canvas_->quadCount());
    if (canvas_->quadCount() == 0) return;
    glViewport(0, 0, W, H);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    overlayProgram_.use();
    // One unit is one window pixel with the origin at the lower left: x = 0 maps to -1 and x = W
    // to 1.
    const Mat4 pixels = glm::ortho(0.f, float(W), 0.f, float(H), -1.f, 1.f);
    glUniformMatrix4fv(overlayProgram_.at(GlUniform::ViewProj), 1, GL_FALSE, glm::value_ptr(pixels));
    stats_.drawCalls += canvas_->finish();
    glDisable(GL_BLEND);
}

void RendererGl33::capture() {
    if (captures_.empty()) return;
    const int W = context_.screen.width, H = context_.screen.height;
    Image image;
    image.resize(W, H);
    // Rows are read without padding, matching the tightly packed image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.flipRows();  // GL reads bottom-up
    // Every fourth byte is alpha. Blending may leave other values in the window's buffer, and the
    // picture should come out opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    // The list is emptied before the callbacks run, so one that asks for another capture queues it
    // for the next frame instead of changing the vector being walked.
    auto pending = std::move(captures_);
    captures_.clear();
    for (auto& done : pending) done(image);
}

}  // namespace engine
