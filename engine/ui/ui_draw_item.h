#pragma once
// One thing the screen-space UI draws this frame, in back-to-front order: a textured or coloured quad, or a
// text. What the overlay pass hands to the canvas (and what tests inspect headless).
#include <string>

#include "engine/scene/math.h"
#include "engine/ui/text_layout.h"

namespace engine {

class ScreenElement;

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    const ScreenElement* element = nullptr;  ///< nullptr for immediate-mode items
    Rect rect;                               ///< pixels from the bottom-left; a text's block (a label's box)
    Color color{1, 1, 1, 1};
    // Images
    std::string texture;  ///< empty: a plain coloured quad
    Rect uv{0, 0, 1, 1};
    float rotationDegrees = 0;  ///< anticlockwise about the rectangle's centre
    // Texts: drawn inside `rect` with `style` (whose anchor places the lines there)
    std::string text;
    TextStyle style;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
};

}  // namespace engine
