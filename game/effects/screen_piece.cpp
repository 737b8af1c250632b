/*
 * Converts between real screen pixels and the anchor-plus-inset placement of screen images, for
 * effects that compute their motion in pixels. The pixel ratio comes from fitting the reference
 * layout to the current screen size.
 */
#include "game/effects/screen_piece.h"

#include "engine/scene/component.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/gui/layout_math.h"

namespace game::screen_piece {

engine::Vec2 screenSize(const engine::Component& c) {
    const engine::Screen& s = c.context().screen;
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float pixelRatio(const engine::Component& c) {
    const engine::Vec2 s = screenSize(c);
    return fitReference(s.x, s.y).ratio;
}

// The position becomes a fraction of the image's screen rectangle: pixel 400 in a rectangle
// starting at 0 and 800 wide gives 0.5. The inset then starts half a size before that point, which
// centres the piece on it.
void place(engine::SceneObject& piece, engine::Vec2 pixels, float size, float depth) {
    auto* img = piece.getComponent<engine::ScreenImage>();
    if (!img) return;
    const engine::Rect screen = img->screenRect();
    // An empty rectangle counts as one pixel, so the divisions below stay defined.
    const float w = screen.width > 0 ? screen.width : 1.f, h = screen.height > 0 ? screen.height : 1.f;
    piece.transform().setPosition({(pixels.x - screen.x) / w, (pixels.y - screen.y) / h, depth});
    img->setPixelInset({-size / 2, -size / 2, size, size});
}

void setColor(engine::SceneObject& piece, engine::Color color) {
    if (auto* img = piece.getComponent<engine::ScreenImage>()) img->setColor(color);
}

// An image wins over a text. With neither, the raw position is returned, not scaled to pixels.
engine::Vec2 centreOf(const engine::SceneObject& item) {
    if (auto* img = item.getComponent<engine::ScreenImage>()) return img->pixelRect().center();
    if (auto* text = item.getComponent<engine::ScreenText>()) return text->pixelRect().center();
    const engine::Vec3 p = item.transform().position();
    return {p.x, p.y};
}

}  // namespace game::screen_piece
