#pragma once
// A text drawn at the viewport anchor (plus a pixel offset): `anchor` says which point of the text block sits
// there, `alignment` how lines line up inside the block. HUD numbers add an outline to read over anything.
#include <string>

#include "engine/ui/screen_element.h"
#include "engine/ui/text_layout.h"

namespace engine {

class ScreenText : public ScreenElement {
public:
    ScreenText();

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    /// Font name (content/fonts), size in pixels, colour, anchor and line spacing.
    const TextStyle& style() const { return style_; }
    TextStyle& style() { return style_; }
    const std::string& font() const { return style_.font; }
    void setFont(const std::string& name) { style_.font = name; }
    float fontSize() const { return style_.pixelSize; }
    void setFontSize(float px) { style_.pixelSize = px; }
    Color color() const { return style_.color; }
    void setColor(Color c) { style_.color = c; }
    TextAnchor anchorPoint() const { return style_.anchor; }
    void setAnchorPoint(TextAnchor a) { style_.anchor = a; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    /// Width 0 draws no outline.
    void setOutline(Color c, float widthPixels) {
        outlineColor_ = c;
        outlineWidth_ = widthPixels;
    }
    Vec2 pixelOffset() const { return pixelOffset_; }
    void setPixelOffset(Vec2 o) { pixelOffset_ = o; }

    /// Lines and block rectangle when laid out on `viewport`.
    TextLayout layout(Rect viewport) const;
    /// The block's rectangle; the text is measured again only when its text, font, size or spacing changed.
    Rect pixelRect(Rect viewport) const override;
    using ScreenElement::pixelRect;
    void draw(OverlayCanvas& canvas, Rect viewport) const override;
    void fields(Fields& f) override;

private:
    /// The measured block size of the text as last laid out, and what it was measured for.
    struct Measured {
        std::string text, font;
        const Font* face = nullptr;
        float pixelSize = -1.f, lineSpacing = 0.f;
        Vec2 size{0.f};
    };
    Vec2 anchorPoint(Rect viewport) const;
    Vec2 measuredSize() const;

    mutable Measured measured_;
    mutable TextStyle drawStyle_;  // the style handed to the canvas, kept so drawing copies no strings
    std::string text_;
    TextStyle style_;
    TextAlignment alignment_ = TextAlignment::Left;
    Color outlineColor_{0, 0, 0, 1};
    float outlineWidth_ = 0;
    Vec2 pixelOffset_{0.f};
};

}  // namespace engine
