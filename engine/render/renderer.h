#pragma once
// The renderer service: draws every enabled camera of the scene (lowest depth first), then the scene's
// overlay drawers (screen-space UI). Two backends behind this one interface: OpenGL 3.3 in a window and a
// headless one that draws nothing but keeps texture sizes, fonts and the overlay calls observable.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/ui/font_library.h"
#include "engine/render/image.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/math.h"

namespace engine {

/// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int objects = 0;    ///< mesh renderers drawn (after culling), all cameras
    long triangles = 0;
    int overlayQuads = 0;
};

class Renderer : public Service {
public:
    /// The run's renderer, or nullptr.
    static Renderer* find(const EngineContext& context) { return context.service<Renderer>(); }

    virtual bool headless() const = 0;
    /// Pixel size of a texture by name: built content or set by code; {0, 0} when there is none.
    virtual Vec2 textureSize(const std::string& name) = 0;
    /// Adds or replaces a texture made by code (a downloaded picture); later draws by that name use it.
    virtual void setTexture(const std::string& name, const Image& image) = 0;
    /// Calls `done` with the picture of the next frame drawn (after overlays), or never when headless.
    virtual void requestCapture(std::function<void(const Image&)> done) = 0;
    /// Whether a picture has been asked for and the frame that takes it is still to be drawn.
    virtual bool capturePending() const = 0;
    /// Writes the next frame drawn as PNG. Headless: logs one line and writes nothing. `done(ok)` when finished.
    void requestScreenshot(const std::filesystem::path& file, std::function<void(bool)> done = {});
    virtual FontLibrary& fonts() = 0;
    virtual const RenderStats& stats() const = 0;
};

}  // namespace engine
