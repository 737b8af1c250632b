#pragma once
// Shared by the screen-space effects: a piece is a copy of a template with a ScreenImage, placed by its
// centre in screen pixels and sized in reference pixels (735 x 550 screens), so bursts and fly-ins keep their
// look on every screen size.
#include <string>

#include "engine/scene/math.h"

namespace engine {
class SceneObject;
class Component;
}

namespace game::screen_piece {

/// Screen pixels per reference pixel on the current screen.
float pixelRatio(const engine::Component& c);
/// The screen size in pixels.
engine::Vec2 screenSize(const engine::Component& c);
/// Puts the piece's image centre at `pixels` (from the bottom-left), `size` screen pixels square, at depth z.
void place(engine::SceneObject& piece, engine::Vec2 pixels, float size, float depth);
void setColor(engine::SceneObject& piece, engine::Color color);
/// The centre of the object's screen image or text, in screen pixels; the anchor when it has neither.
engine::Vec2 centreOf(const engine::SceneObject& item);

}  // namespace game::screen_piece
