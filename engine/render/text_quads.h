#pragma once
// Turns laid-out text into textured quads over the glyph atlas (screen texts and 3D text meshes alike).
#include <string>
#include <vector>

#include "engine/render/glyph_atlas.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace engine {

struct TextQuad {
    Vec2 p0{0.f}, p1{0.f};    ///< bottom-left and top-right, in the layout's units (pixels, y up)
    Vec2 uv0{0.f}, uv1{0.f};
};

/// The text with line breaks put at spaces so that no line is wider than `width` (a word longer than the
/// width stays whole). width <= 0: unchanged.
std::string wrapText(const Font& font, const std::string& text, float pixelSize, float width);

/// Appends one quad per visible glyph of the layout. `scratch` is reused storage.
void appendTextQuads(const Font& font, GlyphAtlas& atlas, const TextLayout& layout, float pixelSize,
                     std::vector<TextQuad>& out, std::vector<GlyphPlace>& scratch);

}  // namespace engine
