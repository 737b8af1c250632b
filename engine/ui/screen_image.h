#pragma once
// A texture drawn at a pixel rectangle (its pixel inset) around the viewport anchor: the rectangle's x, y are
// the offset of its bottom-left corner from the anchor point, in pixels.
#include <string>

#include "engine/ui/screen_element.h"

namespace engine {

class ScreenImage : public ScreenElement {
public:
    const std::string& texture() const { return texture_; }
    void setTexture(const std::string& name) { texture_ = name; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Rect pixelInset() const { return pixelInset_; }
    void setPixelInset(Rect r) { pixelInset_ = r; }
    /// Part of the texture shown, in texture units (0..1; the default shows all of it).
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r) { uvRect_ = r; }

    Rect pixelRect(Rect viewport) const override;
    using ScreenElement::pixelRect;
    void draw(OverlayCanvas& canvas, Rect viewport) const override;
    void fields(Fields& f) override;

private:
    std::string texture_;
    Color color_{1, 1, 1, 1};
    Rect pixelInset_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
