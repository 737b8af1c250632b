/*
 * Turns touches into a spin of the tray and into item picks. update() drives it all: touchBegan()
 * opens a drag, each move turns the tray and leaves a spin in restRotation, and after touchEnded()
 * that spin fades until settleToNearestAngle() takes over. The settle runs as actions on a helper
 * object, and a new touch cancels it. mbWaitingForCompleteStop asks for one settle after a stop,
 * while mbCanRotate is false as long as a settle runs.
 */
#include "game/screens/tray_menu.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_rotate.h"
#include "game/actions/action_sequence.h"

namespace game {

ENGINE_COMPONENT(TrayMenu);

namespace {
// In degrees a frame, like restRotation: a slower spin counts as stopped.
constexpr float kRestThreshold = 0.3f;
constexpr unsigned kPressedTint = 0xC8C8C8;  // a pressed item darkens

/// The tray's turn about its upright axis, in degrees (-180..180]. Read from where its front points, since
/// Euler angles read back from a turn past 90 degrees come as (180, 180 - y, 180).
float yawOf(const engine::SceneObject& o) {
    const engine::Vec3 front = o.transform().localRotation() * engine::Vec3{0, 0, 1};
    return glm::degrees(std::atan2(front.x, front.z));
}
}  // namespace

void TrayMenu::fields(engine::Fields& f) {
    f("_Sensitivity", _Sensitivity);
    f("motionAxis", motionAxis);
    f("mbRotateEnabled", mbRotateEnabled);
    f("rotationSpeed", rotationSpeed);
    f("_RotationAngle", _RotationAngle);
    f("_TrayItemArray", _TrayItemArray);
    f("_ReleativeCam", _ReleativeCam);
    f("_ButtonActionEnabled", _ButtonActionEnabled);
    f("_RayCastDepth", _RayCastDepth);
}

// Works in whole degrees. With steps of 72, y = 100 leaves c = 28, under the half step of 36, so
// the target is 72 and the time 28 / 20 = 1.4 seconds. At y = 120, c = 48 rounds up to 144. At 350
// the target is 360, not 0, so the tray doesn't run back through a whole turn.
TrayMenu::Settle TrayMenu::settleFor(float y, float rotationAngle) {
    const int b = static_cast<int>(std::trunc(y));
    const int r = static_cast<int>(std::trunc(rotationAngle));
    // Steps of 0 and -1 are kept away from %, where 0 is undefined and -1 can overflow on the
    // lowest int.
    const int c = r == 0 ? b : r == -1 ? 0 : b % r;
    const bool down = c < static_cast<int>(std::trunc(rotationAngle * 0.5f));
    Settle s;
    const float steps = std::trunc(static_cast<float>(b) / rotationAngle) + (down ? 0.f : 1.f);
    s.target = std::trunc(rotationAngle * steps);
    s.duration = down ? static_cast<float>(c) / 20.f : (static_cast<float>(c) - rotationAngle * 0.5f) / 20.f;
    // A settle already in place (or one computed backwards) still takes a moment.
    if (!(s.duration > 0.f)) s.duration = 0.1f;
    return s;
}

void TrayMenu::start() {
    if (!_ReleativeCam) {
        // The first name that yields a camera wins; the main camera is the last resort.
        for (const char* name : {"MenuCamera(Clone)", "MenuCamera"})
            if (engine::SceneObject* cam = scene().find(name); cam && !_ReleativeCam)
                _ReleativeCam = cam->getComponent<engine::Camera>();
        if (!_ReleativeCam) _ReleativeCam = engine::Camera::main(scene());
    }
}

void TrayMenu::rotateLeft() {
    // Only sets a spin and asks for a settle; update() does the turning. From 1.5 the spin fades
    // below kRestThreshold in about 1.6 seconds.
    restRotation = {0, -1.5f, 0};
    mbWaitingForCompleteStop = true;
}

void TrayMenu::rotateRight() {
    restRotation = {0, 1.5f, 0};
    mbWaitingForCompleteStop = true;
}

void TrayMenu::stopAllActions() {
    // The settle's actions are components of the holder, so they go with it.
    if (engine::SceneObject* holder = mAnimationObject.get()) scene().destroy(*holder);
    mAnimationObject.reset();
}

void TrayMenu::settleToNearestAngle() {
    // A settle already under way is left to finish.
    if (!mbCanRotate) return;
    mbCanRotate = false;
    stopAllActions();
    engine::SceneObject& holder = scene().createObject("TrayAnimation");
    mAnimationObject = &holder;
    // Counted from 0 to 360, so a turn to the left settles on the nearest item too.
    const float yaw = yawOf(object());
    // A yaw of -120 becomes 240 and settles on 216, the same place as -144. Left at -120 it would
    // go to -72, which is further off.
    const engine::Vec3 from{0, yaw < 0.f ? yaw + 360.f : yaw, 0};
    const Settle s = settleFor(from.y, _RotationAngle);
    auto& turn = holder.addComponent<CRotateFromTo>();
    turn.actionWith(&object(), from, engine::Vec3{0, s.target, 0}, s.duration);
    auto& done = holder.addComponent<CCallFunc>();
    // The action can outlive the tray, hence the token.
    done.actionWithCallBack([this, life = lifeToken()] {
        if (life && life->alive) afterRotateAnimation();
    });
    auto& seq = holder.addComponent<CSequence>();
    seq.actionWithActions({&turn, &done});
    seq.runAction();
}

void TrayMenu::afterRotateAnimation() {
    stopAllActions();
    // Until this runs, or a touch begins, another settle is refused.
    mbCanRotate = true;
}

engine::SceneObject* TrayMenu::IsObjectSelected(engine::Vec2 pos) const {
    const engine::Camera* cam = _ReleativeCam.get();
    if (!cam) return nullptr;
    const engine::Ray ray = cam->screenPointToRay(pos);
    const engine::Vec3 origin = cam->object().transform().position();
    // The ray starts at the camera's own position, so _RayCastDepth is measured from there. A hit
    // on something outside _TrayItemArray counts as no item.
    const auto hit = scene().system<engine::PhysicsWorld>().raycast(origin, ray.direction, _RayCastDepth);
    if (!hit || !hit->object) return nullptr;
    for (const auto& item : _TrayItemArray)
        if (item.get() == hit->object) return hit->object;
    return nullptr;
}

void TrayMenu::press(engine::SceneObject* item, bool pressed) {
    if (!item || !_ButtonActionEnabled) return;
    if (auto* look = item->getComponent<engine::MeshRenderer>())
        look->material().color = pressed ? engine::Color::fromHex(kPressedTint) : engine::Color{1, 1, 1, 1};
}

void TrayMenu::touchBegan(engine::Vec2 at) {
    // Set even for a touch that never moves, since it may have stopped a settle halfway and the
    // tray must still come to rest on an item.
    mbWaitingForCompleteStop = true;
    stopAllActions();
    mbCanRotate = true;
    if (engine::SceneObject* item = IsObjectSelected(at)) {
        mCurSelectedItem = item;
        press(item, true);
    }
    // With rotation disabled, items can still be pressed and picked.
    if (mbRotateEnabled && !mouseActive) {
        mvecMousePreviousPosition = mvecMouseCurrentPosition = at;
        mrotCurrentInitialRotation = engine::Vec3{0, yawOf(object()), 0};
        mrotAddedRotation = engine::Vec3{0.f};
        mThrowDirection = engine::Vec3{0.f};
        mouseActive = true;
    }
}

void TrayMenu::touchEnded(engine::Vec2 at) {
    engine::SceneObject* under = IsObjectSelected(at);
    if (engine::SceneObject* pressed = mCurSelectedItem.get()) {
        press(pressed, false);
        if (under == pressed && CallBack) {
            // The name is copied and the selection cleared before the call, so the callback finds
            // no item still held.
            const std::string name = pressed->name();
            mCurSelectedItem.reset();
            CallBack(name);
        }
    }
    mCurSelectedItem.reset();
    if (mouseActive) {
        mouseActive = false;
        mvecMouseCurrentPosition = at;
    }
}

void TrayMenu::update() {
    // Holds back the spin and the settle as well as the touches.
    if (mbCrossPromotionControl || scene().find("OptOutPOpUp(Clone)")) return;
    const engine::Input* input = context().input;
    const engine::Touch* touch = input && input->enabled() ? input->findTouch(0) : nullptr;
    if (touch && touch->phase == engine::TouchPhase::Began) touchBegan(touch->position);
    // Runs before the drag code below: once mouseActive is cleared, the spin starts in this same
    // update.
    if (touch && (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Cancelled))
        touchEnded(touch->position);
    if (mouseActive && touch) {
        mvecMouseCurrentPosition = touch->position;
        const engine::Vec2 d = mvecMouseCurrentPosition - mvecMousePreviousPosition;
        if (d.x != 0.f || d.y != 0.f) {
            // The drag's sideways part spins the tray about its upright axis.
            restRotation = engine::Vec3{0, -d.x * 0.2f * rotationSpeed, 0};
            mrotAddedRotation.y += d.x * motionAxis.x * -0.3f;
            // Set from the yaw at the start of the drag plus the sum of the moves, so the angle is
            // not read back from the object each frame.
            object().transform().setLocalEulerAngles(mrotCurrentInitialRotation + mrotAddedRotation);
            mThrowDirection = engine::Vec3{d.x, d.y, 0} * _Sensitivity;
            mvecMousePreviousPosition = mvecMouseCurrentPosition;
        }
        return;
    }
    if (mouseActive) return;
    const float dt = static_cast<float>(time().delta());
    if (glm::length(restRotation) >= kRestThreshold) {
        // Scaled by the frame time, so the spin fades at about the same rate at any frame rate.
        restRotation -= restRotation * dt;
        object().transform().setLocalEulerAngles(engine::Vec3{0, yawOf(object()), 0} + restRotation);
        return;
    }
    if (mbWaitingForCompleteStop) {
        restRotation = engine::Vec3{0.f};
        // Needed here, as settleToNearestAngle() returns at once while this is false.
        mbCanRotate = true;
        mbWaitingForCompleteStop = false;
        settleToNearestAngle();
    }
}

}  // namespace game
