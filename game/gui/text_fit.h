#pragma once
// Fitting a text into a box: its lines are wrapped at spaces to the box's width and, while the block is still
// too wide or too tall, the size steps down (by 5 %) to a floor. The text's own line breaks are kept when the
// text fits with them; otherwise they are read as spaces and the text is wrapped afresh. Sizes and the box are
// in pixels; the block's height is measured as the screen text lays it out.
#include <string>

#include "engine/scene/math.h"

namespace engine {
class Font;
}

namespace game {

struct FittedText {
    std::string text;  ///< the text with the line breaks that fit it
    float size = 0;    ///< the size it is drawn at, between the floor and the size asked for
    bool fits = false; ///< false when even the floor leaves it too wide or too tall (it is then drawn at the floor)
};

/// Wraps `text` to `width` pixels at `size` (a word longer than the width keeps a line of its own).
std::string wrapText(const engine::Font& font, const std::string& text, float size, float width);
/// Width and height of the laid-out block (lines split at '\n').
engine::Vec2 measureBlock(const engine::Font& font, const std::string& text, float size, float lineSpacing);
/// The largest size from `size` down to `minSize` at which the wrapped text fits `box`.
FittedText fitTextToBox(const engine::Font& font, const std::string& text, float size, float minSize,
                        float lineSpacing, engine::Vec2 box);

}  // namespace game
