/*
 * Scales a text's pixel offset with the viewport ratio, from the base offset that start() reads
 * off the text.
 */
#include "game/gui/resizing_text.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/fields.h"
#include "game/gui/resizing_viewport.h"

namespace game {

ENGINE_COMPONENT(ResizingText);

void ResizingText::start() {
    if (!myText) myText = getComponent<engine::ScreenText>();
    if (!myText) return;
    pi_X = myText->pixelOffset().x;
    pi_Y = myText->pixelOffset().y;
}

void ResizingText::update() {
    auto* vp = ResizingViewport::current();
    if (!vp || !myText) return;
    const float r = vp->currentRatio();
    // Computed from the base and not from the present offset: a base of 40 at ratio 1.5 stays at
    // 60 on each frame.
    tempRect = {pi_X * r, pi_Y * r};
    if (myText->pixelOffset() != tempRect) myText->setPixelOffset(tempRect);
}

void ResizingText::fields(engine::Fields& f) {
    f("myText", myText);
    f("pi_X", pi_X);
    f("pi_Y", pi_Y);
}

}  // namespace game
