/*
 * Measures a block of text, places it around its anchor point and draws it with an optional
 * outline. pixelRect() takes the cached size from measuredSize() and shifts it by the anchor, and
 * draw() passes that rectangle to ScreenUI::drawText. layout() builds the full lines through
 * layoutText on every call and leaves the cache alone.
 */
#include "engine/ui/screen_text.h"

#include <algorithm>
#include <string_view>

#include "engine/scene/component_registry.h"
#include "engine/ui/font.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"

namespace engine {

ENGINE_COMPONENT(ScreenText);

ScreenText::ScreenText() { style_.anchor = TextAnchor::UpperLeft; }

void ScreenText::fields(Fields& f) {
    f("text", text_);
    f("font", style_.font, AssetKind::Font);
    f("fontSize", style_.pixelSize);
    f("color", style_.color);
    f("outlineColor", outlineColor_);
    f("outlineWidth", outlineWidth_);
    f("anchor", style_.anchor);
    f("alignment", alignment_);
    f("pixelOffset", pixelOffset_);
    f("lineSpacing", style_.lineSpacing);
}

Vec2 ScreenText::anchorPoint(Rect viewport) const {
    const Vec2 a = anchor();
    return {viewport.x + a.x * viewport.width + pixelOffset_.x, viewport.y + a.y * viewport.height + pixelOffset_.y};
}

TextLayout ScreenText::layout(Rect viewport) const {
    return layoutText(ui().fonts().font(style_.font), text_, style_.pixelSize, style_.lineSpacing, style_.anchor,
                      alignment_, anchorPoint(viewport));
}

Vec2 ScreenText::measuredSize() const {
    const Font& face = ui().fonts().font(style_.font);
    Measured& m = measured_;
    // The style can be changed through a plain reference, so no setter marks the size stale; the
    // cache compares its inputs instead. The face is compared as well as the name, because the
    // same name can resolve to another face once fonts() switches library. The text comes last,
    // after the cheaper tests.
    if (m.face != &face || m.pixelSize != style_.pixelSize || m.lineSpacing != style_.lineSpacing ||
        m.font != style_.font || m.text != text_) {
        // The block's size as layoutText makes it, measured line by line without building the lines.
        const float size = std::max(0.f, style_.pixelSize);
        const std::string_view all(text_);
        float width = 0;
        std::size_t lines = 0;
        // Splits on line feeds and drops a carriage return before them. "ab\r\ncd\n" counts three
        // lines, the last one empty, and an empty text counts one.
        for (std::size_t start = 0;;) {
            const std::size_t end = all.find('\n', start);
            std::string_view line = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            width = std::max(width, face.lineWidth(line, size));
            ++lines;
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        const float step = face.lineHeight(size) * style_.lineSpacing;
        // The first line takes ascent plus descent and each further line adds one step. With
        // ascent 0.8, descent 0.2, no gap, size 20 and spacing 1, three lines are 20 + 2 * 20 = 60
        // pixels high.
        const Vec2 measured{width, face.ascent(size) + face.descent(size) + step * static_cast<float>(lines - 1)};
        m.text = text_;
        m.font = style_.font;
        m.face = &face;
        m.pixelSize = style_.pixelSize;
        m.lineSpacing = style_.lineSpacing;
        m.size = measured;
    }
    return m.size;
}

Rect ScreenText::pixelRect(Rect viewport) const {
    // Where layoutText puts the block, from the measured size alone.
    const Vec2 point = anchorPoint(viewport), size = measuredSize();
    // The anchor's value is read as a cell of a 3 by 3 grid, row by row from the top left. Value 4
    // is column 1, row 1: a 100 by 20 block at point (200, 50) gets left 150 and top 60, so its
    // bottom is 40.
    const int column = static_cast<int>(style_.anchor) % 3, row = static_cast<int>(style_.anchor) / 3;
    const float left = point.x - size.x * 0.5f * static_cast<float>(column);
    const float top = point.y + size.y * 0.5f * static_cast<float>(row);
    return {left, top - size.y, size.x, size.y};
}

void ScreenText::draw(OverlayCanvas& canvas, Rect viewport) const {
    if (text_.empty()) return;
    // The block is laid out here; the canvas only lines the text up inside it.
    drawStyle_ = style_;
    drawStyle_.anchor = upperAnchorFor(alignment_);
    // The rectangle is just as wide as the longest line, so wrapping stays off to keep the line
    // breaks that were measured.
    drawStyle_.wrap = false;
    ScreenUI::drawText(canvas, pixelRect(viewport), text_, drawStyle_, outlineColor_, outlineWidth_);
}

}  // namespace engine
