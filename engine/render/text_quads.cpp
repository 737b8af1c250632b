/*
 * Breaks text into lines that fit a width, and turns a finished layout into textured quads.
 * Wrapping works on the string alone, paragraph by paragraph, measuring with the font; the quad
 * step asks the font for glyph positions and the atlas for each glyph's picture.
 */
#include "engine/render/text_quads.h"

namespace engine {

std::string wrapText(const Font& font, const std::string& text, float px, float width) {
    if (width <= 0) return text;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        std::size_t pos = 0;
        // The <= gives an empty paragraph, or the end after a trailing space, one pass with an
        // empty word, so that space is kept.
        while (pos <= para.size()) {
            std::size_t sp = para.find(' ', pos);
            if (sp == std::string::npos) sp = para.size();
            const std::string word = para.substr(pos, sp - pos);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A line takes words until the next would overflow; the empty check lets an overlong
            // word stand alone instead of adding a blank line.
            if (!line.empty() && font.lineWidth(candidate, px) > width) {
                out += line;
                out += '\n';
                line = word;
            } else {
                line = candidate;
            }
            pos = sp + 1;
        }
        out += line;
        if (nl == std::string::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

void appendTextQuads(const Font& font, GlyphAtlas& atlas, const TextLayout& layout, float px, std::vector<TextQuad>& out,
                     std::vector<GlyphPlace>& scratch) {
    if (!font.hasOutlines() || px <= 0) return;
    for (const TextLine& line : layout.lines) {
        scratch.clear();
        font.placeLine(line.text, px, scratch);
        for (const GlyphPlace& g : scratch) {
            const GlyphAtlas::Entry& e = atlas.glyph(font, g.glyph, px);
            if (e.empty) continue;
            // Entry offsets are at the entry's own size: one made at 32 and drawn at 64 is
            // doubled.
            const float k = px / e.size;
            const float x = line.x + g.x, y = line.baseline;
            out.push_back({{x + e.x0 * k, y + e.y0 * k}, {x + e.x1 * k, y + e.y1 * k}, e.uv0, e.uv1});
        }
    }
}

}  // namespace engine
