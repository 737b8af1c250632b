/*
 * Answers the same touch questions from the mouse pointer or, when isMobile is set, from the first
 * touch. start() clears isMobile, so the mouse branches answer. update() has to run each frame,
 * since isTouchMoving() and deltaXAndDeltaY() read the pointerDelta_ it works out, while the press
 * tests ask the input directly.
 */
#include "game/play/input_handler.h"

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"

namespace game {

ENGINE_COMPONENT(InputHandler);

void InputHandler::start() {
    // This build runs on desktops (mouse or a touch screen seen as the pointer): not a phone platform.
    isMobile = false;
    mytouchCount = isMobile ? 1 : 0;
}

void InputHandler::update() {
    // The pointer's movement this frame, pressed or not.
    const engine::Input& in = *context().input;
    const engine::Vec2 now = in.mousePosition();
    // The first frame has no earlier position, so its delta is zero rather than a jump from the
    // origin. After that, a move from x 100 to 112 gives 12.
    pointerDelta_ = havePointer_ ? now - lastPointer_ : engine::Vec2(0.f);
    if (const engine::Touch* t = in.findTouch(0)) pointerDelta_ = t->delta;
    lastPointer_ = now;
    havePointer_ = true;
}

bool InputHandler::isTouchBegan() const {
    const engine::Input& in = *context().input;
    if (isMobile) return in.touchCount() == mytouchCount && in.touch(0).phase == engine::TouchPhase::Began;
    return in.mouseButtonDown(0);
}

bool InputHandler::isTouchMoving() const {
    const engine::Input& in = *context().input;
    if (isMobile) return in.touchCount() == 1 && in.touch(0).phase == engine::TouchPhase::Moved;
    // The button isn't looked at, so plain hovering counts as moving too; a caller that wants a
    // drag must test the press itself.
    return in.enabled() && (pointerDelta_.x != 0.f || pointerDelta_.y != 0.f);
}

bool InputHandler::isTouchEnded() const {
    const engine::Input& in = *context().input;
    if (isMobile) return in.touchCount() == mytouchCount && in.touch(0).phase == engine::TouchPhase::Ended;
    return in.mouseButtonUp(0);
}

bool InputHandler::isTouchStationary() const {
    const engine::Input& in = *context().input;
    if (isMobile) return in.touchCount() >= 1;
    return in.mouseButton(0);
}

engine::Vec3 InputHandler::touchPositions() const {
    const engine::Input& in = *context().input;
    if (isMobile && in.touchCount() > 0) return {in.touch(0).position, 0.f};
    return {in.mousePosition(), 0.f};
}

engine::Vec3 InputHandler::deltaXAndDeltaY() const {
    const engine::Input& in = *context().input;
    if (isMobile && in.touchCount() > 0) return {in.touch(0).delta, 0.f};
    return {pointerDelta_, 0.f};
}

}  // namespace game
