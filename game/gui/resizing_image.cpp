/*
 * Scales an image's pixel rectangle with the viewport. start() records the base rectangle in
 * reference pixels, and update() multiplies that base by the current ratio, so rounding or earlier
 * ratios don't build up. Nothing happens without an image, and update() also waits for a current
 * viewport.
 */
#include "game/gui/resizing_image.h"

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/fields.h"
#include "game/gui/layout_math.h"
#include "game/gui/resizing_default_sizes.h"
#include "game/gui/resizing_viewport.h"

namespace game {

ENGINE_COMPONENT(ResizingImage);

namespace {
// Uses find() and not Instance(), so asking for the size doesn't create an object in the scene.
engine::Vec2 referenceSize() {
    if (auto* s = ResizingDefaultSizes::find()) return {s->DefaultResolutionWidth, s->DefaultResolutionHeight};
    return {kReferenceWidth, kReferenceHeight};
}
}  // namespace

engine::Vec2 ResizingImage::textureSize() const {
    // Without a renderer or an image the size is zero, which callers carry on into the width and
    // height.
    auto* renderer = engine::Renderer::find(context());
    if (!renderer || !myTexture) return {0, 0};
    return renderer->textureSize(myTexture->texture());
}

void ResizingImage::start() {
    if (!myTexture) myTexture = getComponent<engine::ScreenImage>();
    if (!myTexture) return;
    // The image's own inset replaces any pi_ values loaded as fields.
    const engine::Rect inset = myTexture->pixelInset();
    pi_X = inset.x;
    pi_Y = inset.y;
    pi_Width = inset.width;
    pi_Height = inset.height;
    const engine::Vec2 ref = referenceSize();
    const engine::Screen& s = context().screen;
    // Width and height are filled in separately. With a reference width of 735 on a screen 1470
    // wide, a texture 200 wide gets a base width of 100.
    if (pi_Width < 1.f || pi_Height < 1.f) {
        const engine::Vec2 tex = textureSize();
        if (pi_Width < 1.f) pi_Width = ref.x / static_cast<float>(s.width) * tex.x;
        if (pi_Height < 1.f) pi_Height = ref.y / static_cast<float>(s.height) * tex.y;
    }
}

void ResizingImage::update() {
    auto* vp = ResizingViewport::current();
    if (!vp || !myTexture) return;
    tempRect = scaledRect({pi_X, pi_Y, pi_Width, pi_Height}, vp->currentRatio());
    // The image is written to only when the rectangle has changed.
    if (!(myTexture->pixelInset() == tempRect)) myTexture->setPixelInset(tempRect);
}

// Changes only the size of the inset and keeps its position. The base values pi_Width and
// pi_Height stay as they are, and update() goes on scaling from those.
void ResizingImage::UpdateSizeWithViewPort() {
    if (!myTexture) return;
    const engine::Vec2 ref = referenceSize();
    const engine::Vec2 tex = textureSize();
    const engine::Screen& s = context().screen;
    engine::Rect r = myTexture->pixelInset();
    r.width = tex.x * (ref.x / static_cast<float>(s.width));
    r.height = tex.y * (ref.y / static_cast<float>(s.height));
    myTexture->setPixelInset(r);
    engine::logf("-- Tex width %s %g x %g -> %g x %g", myTexture->texture().c_str(), tex.x, tex.y, r.width, r.height);
}

void ResizingImage::fields(engine::Fields& f) {
    f("myTexture", myTexture);
    f("pi_X", pi_X);
    f("pi_Y", pi_Y);
    f("pi_Width", pi_Width);
    f("pi_Height", pi_Height);
}

}  // namespace game
