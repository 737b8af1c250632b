#pragma once
// The OpenGL 3.3 forward renderer (needs a current GL context, made by the window). Per frame: one shadow map
// from the shadow-casting directional light, then every camera by depth: opaque meshes instanced in batches
// of the same mesh and material kind, transparent meshes back to front, 3D texts, particles and trails; then
// the overlay drawers; then any screen captures.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_meshes.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_sprite_stream.h"
#include "engine/render/gl_textures.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_canvas_gl.h"
#include "engine/render/render_scale.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_casters.h"

namespace engine {

class Camera;
class Component;
class Light;
class MeshRenderer;
class RenderLists;
class RenderSettings;

class RendererGl33 final : public Renderer {
public:
    /// Throws std::runtime_error when the shaders cannot be built.
    /// `keptPrograms`: the file where the linked shader programs are kept between runs (empty: none).
    explicit RendererGl33(EngineContext& context, std::filesystem::path keptPrograms = {});
    ~RendererGl33() override;

    bool headless() const override { return false; }
    Vec2 textureSize(const std::string& name) override { return textures_.size(name); }
    void setTexture(const std::string& name, const Image& image) override { textures_.set(name, image); }
    void requestCapture(std::function<void(const Image&)> done) override { captures_.push_back(std::move(done)); }
    bool capturePending() const override { return !captures_.empty(); }
    FontLibrary& fonts() override { return fonts_; }
    const RenderStats& stats() const override { return stats_; }
    /// Remembers the poses of everything drawn as the simulation frame starts, to draw between frames.
    void beginFrame(Scene& scene) override;
    void render(Scene& scene, float interpolation) override;
    /// The 3D scene's size against the window per side: a fixed scale in [RenderScale floor, 1], or 0 (the
    /// default) to choose it from the frame time. Screen-space UI is drawn at full size either way.
    void setRenderScale(float scale) { scale_.setFixed(scale); }
    float renderScale() const { return scale_.scale(); }
    /// Called once a frame before anything is drawn into the window's buffer: a window that leaves the last
    /// picture there (to show it while this frame's first passes are drawn) shows it then.
    void setBeforeWindowDraw(std::function<void()> hook) { beforeWindowDraw_ = std::move(hook); }

private:
    struct DrawItem {
        const MeshRenderer* renderer;
        const GlMeshes::Gpu* gpu;
        GLuint texture;
        unsigned flags;  // bit 0 lit, 1 transparent, 2 double-sided, 3 receives shadows
        float distance;  // from the eye: to the box's centre (transparent), its nearest point (opaque)
    };
    /// Opaque draws of one mesh, texture and kind, drawn as one instanced batch.
    struct Batch {
        std::size_t first, count;
        float nearest;
    };
    struct Frame;  // per-frame lighting state

    /// The frame's sun, ambient light, point lights and fog.
    void lightFrame(RenderLists& lists, Frame& frame);
    void renderShadowMap(RenderLists& lists, Frame& frame, Scene& scene);
    /// Before the first draw into the window's buffer this frame: runs the hook (once).
    void needWindow();
    /// Draws the casters of `items` into the bound shadow target, grouped by mesh (instances from `first`).
    /// Closed solids (flags bit 0) are drawn with their back faces culled: their front faces are nearer the sun.
    void drawCasters(const std::vector<DrawItem>& items, std::size_t first);
    void renderCamera(Camera& camera, RenderLists& lists, Frame& frame);
    /// `pixelsPerUnit`: how many pixels of the picture a metre spans at one metre from the eye (perspective) or
    /// anywhere (orthographic), to draw round shapes seen small with fewer facets.
    void collectMeshes(RenderLists& lists, const Mat4& viewProj, Vec3 eye, int mask, float pixelsPerUnit, bool perspective);
    /// The level of detail (Mesh::builtin) of a shape `across` pixels (or shadow-map texels) wide.
    static int detailFor(float across);
    /// Runs of neighbours in `items` with the same mesh, texture and kind, each one instanced draw.
    void makeBatches(const std::vector<DrawItem>& items);
    void drawMeshItems(std::vector<DrawItem>& items, bool transparent, const Frame& frame);
    void drawSprites(RenderLists& lists, Camera& camera, const Mat4& viewProj, const Frame& frame);
    void drawOverlay(Scene& scene);
    void capture();
    void ensureShadowTarget();
    /// Binds where the cameras draw: the scene's own picture (the window only when that cannot be made).
    void bindSceneTarget();
    void ensureSceneTarget(int width, int height);
    /// Copies the scene's picture onto the window, scaled up when it was drawn smaller.
    void presentSceneTarget();
    /// Where a drawn component's object is in the picture being drawn (between the last two simulation frames).
    Mat4 drawMatrix(const Component& c) const;
    Mat4 viewMatrix(const Camera& camera) const;

    EngineContext& context_;
    FontLibrary fonts_;
    GlTextures textures_;
    GlMeshes meshes_;
    GlyphAtlas atlas_;
    /// Sets the camera's and the frame's lighting uniforms on a mesh program.
    void setMeshUniforms(GlProgram& program, const Mat4& viewProj, const Frame& frame);

    /// The mesh program variant: with shadow taps (bit 1) and a texture (bit 0).
    GlProgram& meshProgram(bool shadowed, bool textured) { return meshPrograms_[(shadowed ? 2 : 0) | (textured ? 1 : 0)]; }

    GlProgram meshPrograms_[4];
    GlProgram shadowProgram_, spriteProgram_, overlayProgram_, depthCopyProgram_;
    GLint depthCopyRect_ = -1;
    GLuint emptyVao_ = 0;  // for draws that make their corners from the vertex index
    GlSpriteStream sprites_;
    std::unique_ptr<OverlayCanvasGl> canvas_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 1024;
    // The shadow map is the still casters' map (redrawn only when one of them, the sun or the view changes)
    // with the moving casters drawn over it in the part of the map they cover.
    GLuint staticShadowFbo_ = 0, staticShadowTex_ = 0;
    ShadowCasters casters_;
    std::vector<DrawItem> movingCasters_;
    std::uint64_t staticKey_ = 0;
    bool staticValid_ = false;
    int movingRect_[4] = {0, 0, 0, 0};  // last frame's part of the map with moving casters (x0, y0, x1, y1)
    RenderScale scale_;
    float drawScale_ = 1.f;  // this frame's
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;    // the picture's size
    int drawnWidth_ = 0, drawnHeight_ = 0;    // the part of it drawn this frame (from its lower left corner)
    bool sceneTargetMade_ = false;

    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<Batch> batches_;
    std::vector<MeshInstance> instances_;
    std::vector<std::function<void(const Image&)>> captures_;
    std::unique_ptr<Frame> frame_;
    RenderStats stats_;
    long frames_ = 0;
    std::function<void()> beforeWindowDraw_;
    bool windowNeeded_ = false;
    float interpolation_ = 1.f;
};

}  // namespace engine
