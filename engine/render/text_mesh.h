#pragma once
// Text drawn in the world: a flat block of glyphs in the object's XY plane, readable from -Z (facing a default
// camera). `characterSize` is the height of one em in metres; `fontSize` the pixel size the glyphs are drawn
// at (sharpness only). The anchor puts that point of the block on the object's origin; lines align inside it.
#include <string>
#include <vector>

#include "engine/render/text_quads.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class FontLibrary;
class GlyphAtlas;

class TextMesh : public Component {
public:
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    const std::string& font() const { return font_; }
    void setFont(const std::string& name);
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float metresPerEm);
    float fontSize() const { return fontSize_; }
    void setFontSize(float pixels);
    TextAnchor anchor() const { return anchor_; }
    void setAnchor(TextAnchor a);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s);
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }

    /// The block's rectangle in the object's local XY plane (metres).
    Rect localRect(FontLibrary& fonts);
    /// Glyph quads in the object's local XY plane (metres), rebuilt when the text, its settings or the atlas
    /// changed. Used by the renderer.
    const std::vector<TextQuad>& quads(FontLibrary& fonts, GlyphAtlas& atlas);

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    void changed() { ++revision_; }
    std::string text_ = "Text", font_ = "LeagueSpartan-Bold";
    float characterSize_ = 1.f, fontSize_ = 64.f, lineSpacing_ = 1.f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    Color color_{1, 1, 1, 1};
    unsigned revision_ = 1, builtRevision_ = 0, builtGeneration_ = 0;
    std::vector<TextQuad> quads_;
    std::vector<GlyphPlace> scratch_;
    Rect rect_;
};

}  // namespace engine
