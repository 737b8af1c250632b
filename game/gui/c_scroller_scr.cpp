/*
 * Drags a target with the mouse and animates it back into a rectangle on release. update handles
 * press, hold and release in that order: the press records the pointer and the target's place, the
 * hold works out each position from those two, and the release passes the clamped place to snapTo.
 * snapTo sets inputDisabled, which keeps a new press from starting a drag until stopAllAnimations
 * clears it.
 */
#include "game/gui/c_scroller_scr.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/gui/scroll_snap.h"

namespace game {

ENGINE_COMPONENT(CScrollerScr);

void CScrollerScr::fields(engine::Fields& f) {
    f("_ScrollType", _ScrollType);
    f("_Target", _Target);
    f("_Pointer", _Pointer);
    f("_HidePointerOnInactive", _HidePointerOnInactive);
    f("_PointerIsGUI", _PointerIsGUI);
    f("_Sensitivity", _Sensitivity);
    f("_InvertContol", _InvertContol);
    f("_NumberOfPages", _NumberOfPages);
    f("_Bounds", _Bounds);
}

void CScrollerScr::start() {
    if (!_Target) _Target = &object();
    cameraBasePos = _Target->transform().position();
    if (_Pointer && _HidePointerOnInactive) _Pointer->setActive(false);
    if (_NumberOfPages < 1) _NumberOfPages = 1;
}

engine::Vec3 CScrollerScr::axisPoint(engine::Vec2 pointer) const {
    // The depth comes from the target, so the press and hold points share it and their difference
    // leaves the target's depth alone. Axes the scroll type locks are set to 0 in both points for
    // the same reason.
    engine::Vec3 p{pointer.x, pointer.y, _Target ? _Target->transform().position().z : 0.f};
    if (_ScrollType == eScrollType::ScorllHorizontal) p.y = 0.f;
    else if (_ScrollType == eScrollType::ScorllVertical) p.x = 0.f;
    else if (_ScrollType == eScrollType::ScorllNone) p.x = p.y = 0.f;
    return p;
}

engine::Vec3 CScrollerScr::insideBounds(engine::Vec3 p) const {
    // With x -5 and width 10, a place at 7 becomes 5. Width and height must not be negative, as
    // std::clamp needs its low end no higher than its high end; a size of 0 pins the target to one
    // point.
    p.x = std::clamp(p.x, _Bounds.x, _Bounds.x + _Bounds.width);
    p.y = std::clamp(p.y, _Bounds.y, _Bounds.y + _Bounds.height);
    return p;
}

void CScrollerScr::placePointer(engine::Vec2 pointer) {
    engine::SceneObject* cursor = _Pointer.get();
    if (!cursor) return;
    const engine::Screen& s = context().screen;
    if (_PointerIsGUI && s.width > 0 && s.height > 0) {
        // A share of the screen: pixel 480 on a screen 1920 wide becomes 0.25.
        pointerPos = {pointer.x / static_cast<float>(s.width), pointer.y / static_cast<float>(s.height),
                      cursor->transform().position().z};
    } else if (engine::Camera* cam = engine::Camera::main(scene())) {
        pointerPos = cam->screenToWorldPoint({pointer.x, pointer.y, 1.f});
    }
    // Without a main camera, a pointer in the world is put back at the last pointerPos.
    cursor->transform().setPosition(pointerPos);
}

void CScrollerScr::update() {
    engine::Input* input = context().input;
    engine::SceneObject* target = _Target.get();
    if (!input || !target) return;
    const engine::Vec2 pointer = input->mousePosition();
    // The disabled flag is tested only here, so it blocks new drags but does not end one already
    // begun.
    if (input->mouseButtonDown(0) && !inputDisabled && input->enabled()) {
        stopAllAnimations();
        mouseActive = true;
        clickBasePosition = axisPoint(pointer);
        cameraBasePos = target->transform().position();
        if (_Pointer) _Pointer->setActive(true);
    }
    if (input->mouseButton(0) && mouseActive) {
        clickMovePosition = axisPoint(pointer);
        const float s = _InvertContol ? -1.f : 1.f;
        // Measured from the press and not from the last frame, so rounding does not build up. At
        // sensitivity 0.02, a pointer 100 pixels to the right of the press moves a horizontal
        // target by -2, or by +2 when inverted.
        target->transform().setPosition(cameraBasePos + s * _Sensitivity * (clickBasePosition - clickMovePosition));
    }
    if (input->mouseButtonUp(0) && mouseActive) {
        mouseActive = false;
        cameraBasePos = target->transform().position();
        snapTo(insideBounds(cameraBasePos), kSpringBackSeconds);
        if (_Pointer && _HidePointerOnInactive) _Pointer->setActive(false);
    }
    placePointer(pointer);
}

void CScrollerScr::moveToPosition(engine::Vec3 p) {
    if (!_Target) return;
    const engine::Vec3 inside = insideBounds(p);
    const engine::Vec3 at = _Target->transform().position();
    // Time follows the distance in x and y: 25 units at 10 units a second take 2.5 seconds.
    snapTo(inside, glm::length(engine::Vec2{inside.x - at.x, inside.y - at.y}) / kMoveSpeed);
}

void CScrollerScr::snapTo(engine::Vec3 p, float seconds) {
    stopAllAnimations();
    engine::SceneObject* target = _Target.get();
    // Already in place: no animation starts, and input stays open because stopAllAnimations has
    // just cleared the flag.
    if (!target || engine::samePosition(target->transform().position(), {p.x, p.y, target->transform().position().z}))
        return;
    inputDisabled = true;
    // The callback removes the animation object and opens the input again.
    animationGameObj = &startScrollSnap(*this, *target, {p.x, p.y}, seconds, [this] { stopAllAnimations(); });
}

void CScrollerScr::stopAllAnimations() {
    destroyAndForget(scene(), animationGameObj);
    inputDisabled = false;
}

// The animation's callback holds a pointer to this component, so the animation must not outlive
// it.
void CScrollerScr::onDestroy() { stopAllAnimations(); }

}  // namespace game
