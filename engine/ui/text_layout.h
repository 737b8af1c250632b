#pragma once
// Placing screen text: which point of the text block sits on the anchor point, how lines align inside the
// block, and where each line's baseline falls. Pixels from the bottom-left corner of the screen. TextAnchor
// and TextStyle are the overlay canvas's own, so what is laid out here is what gets drawn.
#include <span>
#include <string>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/scene/math.h"

namespace engine {

class Font;

/// Names in data: "UpperLeft" ... "LowerRight".
std::span<const char* const> enumNames(TextAnchor);
/// How the lines of a block line up (a block's anchor and its alignment are separate choices).
enum class TextAlignment { Left, Center, Right };
std::span<const char* const> enumNames(TextAlignment);
/// The alignment that a box anchor implies (its column).
TextAlignment alignmentOf(TextAnchor anchor);
/// The upper anchor of the same column as `alignment` (how a laid-out block is handed to the canvas).
TextAnchor upperAnchorFor(TextAlignment alignment);

struct TextLine {
    std::string text;
    float x = 0;         ///< left end of the line
    float baseline = 0;  ///< y of the baseline
    float width = 0;
};

/// A laid-out text: its block rectangle (from the first line's ascent to the last line's descent) and lines.
struct TextLayout {
    Rect rect;
    std::vector<TextLine> lines;
};

/// Lays out `text` (lines split at '\n') with the `anchor` point of its block at `point`.
TextLayout layoutText(const Font& font, const std::string& text, float size, float lineSpacing, TextAnchor anchor,
                      TextAlignment alignment, Vec2 point);
/// Lays out `text` inside `box` as the canvas draws it: the block at the box's corner, edge middle or centre
/// that style.anchor names, lines aligned the same way. (Wrapping is left to the canvas.)
TextLayout layoutTextInBox(const Font& font, const std::string& text, const TextStyle& style, Rect box);

}  // namespace engine
