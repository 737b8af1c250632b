#pragma once
// Screen-space drawing after every camera has drawn: the UI (images and texts in pixel rectangles) draws
// through an OverlayCanvas. Drawers register with the scene's OverlayRegistry; the renderer calls them each
// frame in order. The headless renderer calls them too, with a canvas that records what was drawn.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/scene_system.h"
#include "engine/scene/stable_sort_small.h"

namespace engine {

/// Where a text sits inside its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// One text draw: font by name (built content, AssetKind::Font), size in pixels (the em height).
struct TextStyle {
    std::string font = "LeagueSpartan-Bold";
    float pixelSize = 24.f;
    Color color{1, 1, 1, 1};
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = false;           ///< break lines at spaces to fit the rectangle's width
    float lineSpacing = 1.f;     ///< multiple of the font's line height
};

/// Immediate-mode drawing in pixels from the bottom-left corner of the screen. Draws happen in call order
/// (later on top). Only valid inside OverlayDrawer::drawOverlay.
class OverlayCanvas {
public:
    virtual ~OverlayCanvas() = default;
    /// Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
    /// Pixel size of a texture by name ({0, 0} when there is no such texture).
    virtual Vec2 textureSize(const std::string& texture) = 0;
    /// Fills `rect` with `texture` (empty name: plain colour) tinted by `color`. `uv` is the part of the image
    /// to show (0..1 from its bottom-left); `rotationDegrees` turns the quad anticlockwise about its centre.
    virtual void drawQuad(const Rect& rect, const std::string& texture, const Color& color,
                          const Rect& uv = Rect{0, 0, 1, 1}, float rotationDegrees = 0.f) = 0;
    /// Draws `text` (UTF-8, '\n' breaks lines) inside `rect` placed by style.anchor.
    virtual void drawText(const Rect& rect, const std::string& text, const TextStyle& style) = 0;
    /// Width and height in pixels the text would take (same layout as drawText; width 0 means no wrapping).
    virtual Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0.f) = 0;
    /// Later draws are cut to `rect` (intersected with any enclosing clip) until the matching popClip.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
};

/// Anything that draws screen-space content (the UI system). Lower order draws first (underneath).
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    virtual int overlayOrder() const { return 0; }
    virtual void drawOverlay(OverlayCanvas& canvas) = 0;
};

/// The scene's list of overlay drawers: `scene.system<OverlayRegistry>().add(this)`; remove before dying.
class OverlayRegistry : public SceneSystem {
public:
    using SceneSystem::SceneSystem;
    void add(OverlayDrawer* d) {
        if (std::find(drawers_.begin(), drawers_.end(), d) == drawers_.end()) drawers_.push_back(d);
    }
    void remove(OverlayDrawer* d) { std::erase(drawers_, d); }
    /// Calls every drawer, lowest order first (stable for equal orders).
    void drawAll(OverlayCanvas& canvas) {
        sorted_ = drawers_;
        stableSortSmall(sorted_.begin(), sorted_.end(),
                         [](OverlayDrawer* a, OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
        for (OverlayDrawer* d : sorted_) d->drawOverlay(canvas);
    }
    const std::vector<OverlayDrawer*>& drawers() const { return drawers_; }

private:
    std::vector<OverlayDrawer*> drawers_, sorted_;
};

}  // namespace engine
