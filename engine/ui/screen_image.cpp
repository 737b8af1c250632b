/*
 * Places a textured quad at a fixed pixel size around a relative anchor and hands it to the
 * canvas.
 */
#include "engine/ui/screen_image.h"

#include "engine/render/overlay.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(ScreenImage);

void ScreenImage::fields(Fields& f) {
    f("texture", texture_, AssetKind::Texture);
    f("color", color_);
    f("pixelInset", pixelInset_);
    f("uvRect", uvRect_);
}

Rect ScreenImage::pixelRect(Rect viewport) const {
    const Vec2 a = anchor();
    // Only the anchor scales with the viewport: anchor x 0.5 on a viewport at x 100, 800 wide,
    // with inset x -20 gives 100 + 400 - 20 = 480.
    return {viewport.x + a.x * viewport.width + pixelInset_.x, viewport.y + a.y * viewport.height + pixelInset_.y,
            pixelInset_.width, pixelInset_.height};
}

void ScreenImage::draw(OverlayCanvas& canvas, Rect viewport) const {
    canvas.drawQuad(pixelRect(viewport), texture_, color_, uvRect_);
}

}  // namespace engine
