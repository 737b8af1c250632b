#pragma once
// The base of screen-space images and texts: placed around an anchor in viewport units (the object's world
// position x, y: 0..1 from the bottom-left) and ordered by the object's world position z (higher in front).
// Shown while active and enabled; shown elements are listed by the scene's ScreenUI.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class OverlayCanvas;
class ScreenUI;

class ScreenElement : public Component {
public:
    /// The anchor in viewport units.
    Vec2 anchor() const;
    /// Drawing order: higher draws in front and wins hit tests.
    float depth() const;

    /// Pixel rectangle when laid out on `viewport` (a camera's pixel rectangle; the whole screen by default).
    virtual Rect pixelRect(Rect viewport) const = 0;
    /// Where it is drawn: laid out on the viewport it is shown in (viewportFor its layer).
    Rect pixelRect() const;
    /// The viewport it is shown in: the front camera of a layer that shows its object's layer, else the screen.
    Rect shownViewport() const;
    /// Whether the element is shown and its rectangle holds `screenPoint` (pixels from the bottom-left).
    bool hitTest(Vec2 screenPoint) const;
    bool hitTest(Vec2 screenPoint, Rect viewport) const;
    /// Draws the element laid out on `viewport` (called by the UI's overlay pass; kinds that draw nothing skip).
    virtual void draw(OverlayCanvas& /*canvas*/, Rect /*viewport*/) const {}

    /// The whole screen, in pixels.
    Rect screenRect() const;
    /// Registration order, which breaks ties of depth (later in front).
    std::uint64_t sequence() const { return sequence_; }

    void onEnable() override;
    void onDisable() override;

protected:
    ScreenUI& ui() const;

private:
    friend class ScreenUI;
    std::uint64_t sequence_ = 0;
};

}  // namespace engine
