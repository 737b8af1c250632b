#pragma once
// The renderer of headless runs and tests: draws nothing, but knows texture sizes (from the picture files'
// headers or from textures set by code), measures text with the real fonts, and runs the overlay drawers on a
// recording canvas each frame.
#include <map>

#include "engine/render/overlay_canvas_recording.h"
#include "engine/render/renderer.h"

namespace engine {

class RendererHeadless final : public Renderer {
public:
    explicit RendererHeadless(EngineContext& context);

    bool headless() const override { return true; }
    Vec2 textureSize(const std::string& name) override;
    void setTexture(const std::string& name, const Image& image) override;
    void requestCapture(std::function<void(const Image&)>) override {}
    bool capturePending() const override { return false; }
    FontLibrary& fonts() override { return fonts_; }
    const RenderStats& stats() const override { return stats_; }
    void render(Scene& scene, float interpolation) override;

    /// The overlay calls of the last frame rendered.
    std::span<const OverlayDraw> overlayDraws() const { return canvas_.draws(); }

private:
    EngineContext& context_;
    FontLibrary fonts_;
    OverlayCanvasRecording canvas_;
    std::map<std::string, Vec2> sizes_;  // by name; {0, 0}: looked up and missing
    RenderStats stats_;
};

}  // namespace engine
