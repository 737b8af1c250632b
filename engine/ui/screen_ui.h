#pragma once
// The scene's screen-space UI: keeps the shown images and texts in depth order, answers hit tests, lays them out
// on the current screen size (or a camera's pixel rectangle) and lists what to draw, back to front, with the
// frame's immediate-mode quads and labels last. It draws itself through the scene's OverlayRegistry.
// Everything here works headless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/scene/scene_system.h"
#include "engine/ui/font_library.h"
#include "engine/ui/ui_draw_item.h"

namespace engine {

class ScreenElement;
class ScreenUILayer;

class ScreenUI : public SceneSystem, public OverlayDrawer {
public:
    explicit ScreenUI(Scene& scene);
    ~ScreenUI() override;

    /// The renderer's fonts when there is a renderer (so layout and drawing agree), otherwise the UI's own.
    FontLibrary& fonts();
    /// The whole screen in pixels (context().screen).
    Rect screenRect() const;

    /// Shown elements, back to front (by depth, then by when they were shown).
    const std::vector<ScreenElement*>& elements() const;
    /// The pixel rectangle objects on `layer` are drawn in: the viewport of the front-most enabled
    /// ScreenUILayer whose camera shows that layer, else the whole screen.
    Rect viewportFor(int layer) const;
    /// The front-most shown element under the point, or nullptr. `layerMask` selects object layers (bit n: layer n).
    ScreenElement* hitTest(Vec2 screenPoint) const;
    ScreenElement* hitTest(Vec2 screenPoint, Rect viewport, std::uint32_t layerMask = ~0u) const;

    // Immediate mode: valid for the current frame only, drawn in front of every element in call order.
    /// A texture filling `pixels`, turned anticlockwise by `rotationDegrees` about the rectangle's centre.
    void drawTexture(Rect pixels, const std::string& texture, Color color = {}, float rotationDegrees = 0.f);
    /// A plain coloured quad.
    void drawRect(Rect pixels, Color color);
    /// A text placed inside `box` by the style's anchor.
    void drawLabel(Rect box, const std::string& text, const TextStyle& style = {});
    std::size_t immediateCount() const;

    /// Appends this frame's draw list, back to front: elements on `layerMask` laid out on `viewport`, then (when
    /// `withImmediate`) the immediate items.
    void collect(std::vector<UiDrawItem>& out, Rect viewport, std::uint32_t layerMask = ~0u, bool withImmediate = true);
    /// The draw list on the whole screen, every layer.
    std::vector<UiDrawItem> drawList();
    /// The overlay pass: through each enabled ScreenUILayer's camera (lowest camera depth first, cut to its
    /// rectangle), after the objects on layers none of them shows, over the whole screen (all of it when there
    /// is no layer); then the immediate items.
    void drawOverlay(OverlayCanvas& canvas) override;
    /// Draws one item onto a canvas.
    static void drawItem(OverlayCanvas& canvas, const UiDrawItem& item);
    /// Draws a text in `style` (its colour restored on return), under it its outline when `outlineWidth` > 0.
    static void drawText(OverlayCanvas& canvas, Rect rect, const std::string& text, TextStyle& style,
                         Color outlineColor, float outlineWidth);

    // Called by ScreenElement when it is shown and hidden.
    void add(ScreenElement& e);
    void remove(ScreenElement& e);
    void addLayer(ScreenUILayer& layer);
    void removeLayer(ScreenUILayer& layer);
    const std::vector<ScreenUILayer*>& layers() const { return layers_; }

private:
    void sortIfNeeded() const;
    void beginImmediate();
    /// The next immediate item of the frame; slots are reused from frame to frame, so their strings keep room.
    UiDrawItem& nextImmediate();
    void drawElements(OverlayCanvas& canvas, Rect viewport, std::uint32_t layerMask) const;

    FontLibrary fonts_;
    mutable std::vector<ScreenElement*> elements_;
    mutable bool dirty_ = false;
    mutable std::uint64_t poseKey_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::vector<ScreenUILayer*> layers_;
    std::vector<UiDrawItem> immediate_;
    std::size_t immediateUsed_ = 0;
    long immediateFrame_ = -2;
    std::vector<ScreenUILayer*> layerOrder_;
    TextStyle itemStyle_;
};

}  // namespace engine
