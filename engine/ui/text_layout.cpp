/*
 * Splits text into lines, measures them with the font, then places the block and each line in
 * pixels with y growing upwards. layoutTextInBox turns a box and an anchor into a point and passes
 * it to layoutText, which does all the measuring. The anchor arithmetic treats anchors as a
 * three-by-three grid numbered row by row from the upper left.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {

std::span<const char* const> enumNames(TextAnchor) {
    // Indexed by enumerator value, so the order must follow the enum. Static storage keeps the
    // returned span valid after the call.
    static const char* const n[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return n;
}

std::span<const char* const> enumNames(TextAlignment) {
    static const char* const n[] = {"Left", "Center", "Right"};
    return n;
}

namespace {
/// 0 left/upper, 1 centre/middle, 2 right/lower.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }
int row(TextAnchor a) { return static_cast<int>(a) / 3; }
}  // namespace

TextAlignment alignmentOf(TextAnchor anchor) { return static_cast<TextAlignment>(column(anchor)); }
// The upper row holds values 0 to 2 in the same column order as the alignments, so the number
// carries over unchanged.
TextAnchor upperAnchorFor(TextAlignment alignment) { return static_cast<TextAnchor>(static_cast<int>(alignment)); }

TextLayout layoutText(const Font& font, const std::string& text, float size, float lineSpacing, TextAnchor anchor,
                      TextAlignment alignment, Vec2 point) {
    TextLayout out;
    size = std::max(0.f, size);
    std::size_t start = 0;
    // Runs at least once: empty text gives one empty line, and a trailing '\n' adds an empty last
    // line. The line count below therefore never drops to zero before 1 is subtracted.
    for (;;) {
        const std::size_t end = text.find('\n', start);
        TextLine line;
        line.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        line.width = font.lineWidth(line.text, size);
        out.lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    float width = 0;
    for (auto& l : out.lines) width = std::max(width, l.width);
    const float step = font.lineHeight(size) * lineSpacing;
    const float height = font.ascent(size) + font.descent(size) + step * static_cast<float>(out.lines.size() - 1);

    const float left = point.x - width * 0.5f * static_cast<float>(column(anchor));
    // Row 0 hangs the block below the point, row 1 centres it, and row 2 lifts its top a full
    // height above, so the block stands on the point.
    const float top = point.y + height * 0.5f * static_cast<float>(row(anchor));
    out.rect = {left, top - height, width, height};
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        TextLine& l = out.lines[i];
        const float slack = width - l.width;
        l.x = left + (alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Center ? slack * 0.5f : slack);
        l.baseline = top - font.ascent(size) - step * static_cast<float>(i);
    }
    return out;
}

TextLayout layoutTextInBox(const Font& font, const std::string& text, const TextStyle& style, Rect box) {
    const int col = column(style.anchor), r = row(style.anchor);
    const Vec2 point{box.x + box.width * 0.5f * static_cast<float>(col),
                     box.y + box.height - box.height * 0.5f * static_cast<float>(r)};
    return layoutText(font, text, style.pixelSize, style.lineSpacing, style.anchor, alignmentOf(style.anchor), point);
}

}  // namespace engine
