// The shop batsman: tap the bat or the body to open the bat or player customisation, spin the figure round
// with a finger while the player customisation is open; the camera zooms between the three views.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/play/clip_control.h"
#include "game/play/data_save_device.h"
#include "game/play/input_handler.h"
#include "game/play/player_anim_controll.h"

namespace game {

namespace {
constexpr float kTapReach = 5.f;  // metres: taps farther away than this select nothing

/// Turns `from` towards `to` by at most `maxDegrees`.
engine::Quat rotateTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
    // Opposite quaternions describe the same turn, so the sign of the dot product is dropped and
    // the shorter angle is measured. The cap at 1 keeps rounding from pushing the value outside
    // the range of acos, which would give NaN.
    const float d = std::min(1.f, std::fabs(glm::dot(from, to)));
    const float angle = glm::degrees(2.f * std::acos(d));
    // Within one step the target itself is returned, which ends the turn exactly and avoids
    // dividing by a zero angle. Otherwise the step is a fraction of the arc: at 20 degrees apart
    // with a limit of 5, slerp gets 0.25.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}
}  // namespace

// The rest turn and rest field of view are measured here from the scene, and shopStep later steers
// back to them. The camera copy must exist before its field of view is read; without a camera
// mfInitialFOV keeps its preset value.
void PlayerAnimControll::startShop() {
    sInputHandler = scene().findComponent<InputHandler>(true);
    if (!ShopCameraTemplate.empty()) {
        camToShop = &scene().instantiate(ShopCameraTemplate);
        camTransform = camToShop->getComponentInChildren<engine::Camera>(true);
    }
    playClip("Pose1", 1.f);
    if (engine::SceneObject* turned = _BatsMenParentShop.get()) {
        mqInitialRotation = turned->transform().localRotation();
        mvTempRotation = turned->transform().localEulerAngles();
    }
    if (onShopFigureReady) onShopFigureReady(object().findDeep("Bip001"), object().findDeep("bat"));
    if (engine::Camera* cam = camTransform.get()) mfInitialFOV = cam->fieldOfView();
    aimedFov_ = mfInitialFOV;
}

void PlayerAnimControll::shopStep() {
    const float dt = static_cast<float>(time().delta());
    InputHandler* input = sInputHandler.get();
    engine::SceneObject* turned = _BatsMenParentShop.get();
    switch (_PlayerStatusInShop) {
    case ePlayerStatusInShop::Nothing:
        // Taps are tested only in this state, so a second tap cannot start another selection while
        // a customisation is open.
        if (input && input->isTouchEnded())
            if (engine::Camera* cam = camTransform.get()) {
                const engine::Ray ray = cam->screenPointToRay(engine::Vec2(input->touchPositions()));
                auto hit = scene().system<engine::PhysicsWorld>().raycast(ray.origin, ray.direction, kTapReach);
                if (hit && hit->object) {
                    if (hit->object->name() == "bat") selectedBat();
                    else if (hit->object->name() == "Bip001") selectedPlayer();
                }
            }
        if (turned) {
            turned->transform().setLocalRotation(
                rotateTowards(turned->transform().localRotation(), mqInitialRotation, mfSpeedToReset));
            // Keeps the Euler copy in step with the figure, so the next finger spin continues from
            // the turn on show.
            mvTempRotation = turned->transform().localEulerAngles();
        }
        aimedFov_ = mfInitialFOV;
        break;
    case ePlayerStatusInShop::SelectedPlayer:
        if (turned && input && input->isTouchStationary()) {
            const float dx = input->deltaXAndDeltaY().x;
            // A drag towards positive x lowers the yaw. With a factor of 600, 10 pixels in a 0.02
            // s step ask for 120 degrees, but the next line allows 1000 x 0.02 = 20.
            const float wanted = mvTempRotation.y - dx * mfMultiplicationFactorForRotation * dt;
            mvTempRotation.y = engine::moveTowards(mvTempRotation.y, wanted, 1000.f * dt);
            turned->transform().setLocalEulerAngles(mvTempRotation);
        }
        aimedFov_ = mfPlayerCustomizationFOV;
        break;
    case ePlayerStatusInShop::SelectedBat: aimedFov_ = mfBatCustomizationFOV; break;
    }
    // The states above only choose the aim; the zoom happens here at a steady rate, so 45 to 40
    // degrees at 20 per second takes a quarter of a second.
    if (engine::Camera* cam = camTransform.get())
        cam->setFieldOfView(engine::moveTowards(cam->fieldOfView(), aimedFov_, mfCamResetSpeed * dt));
}

// The wait is the clip's own length with no speed factored in, which fits because the callers here
// start that clip at speed 1.
void PlayerAnimControll::afterClip(const std::string& clip, std::function<void()> then) {
    invoke(clip_control::lengthOf(animation(), clip), std::move(then));
}

void PlayerAnimControll::selectedPlayer() {
    if (engine::Store* store = context().store) store->setInt(store_keys::kPlayerSelection, 1);
    // The state changes before the clip ends, so the camera zooms during the transition, while the
    // customisation hook waits until the pose is reached.
    _PlayerStatusInShop = ePlayerStatusInShop::SelectedPlayer;
    playClip("Pose1ToPose2", 1.f);
    afterClip("Pose1ToPose2", [this] {
        playClip("Pose2", 1.5f);
        if (createPlayerCustomization) createPlayerCustomization();
    });
}

void PlayerAnimControll::selectedBat() {
    if (engine::Store* store = context().store) store->setInt(store_keys::kBatSelection, 1);
    _PlayerStatusInShop = ePlayerStatusInShop::SelectedBat;
    playClip("Pose1ToPose3", 1.f);
    afterClip("Pose1ToPose3", [this] {
        playClip("Pose3", 1.5f);
        if (CreateBatsCustomization) CreateBatsCustomization();
    });
}

void PlayerAnimControll::selectedNothing(int prevAnimIndex) {
    ChangePlayerTexture();
    ChangeBatTexture();
    _PlayerStatusInShop = ePlayerStatusInShop::Nothing;
    const char* back = prevAnimIndex == 2 ? "Pose3ToPose1" : prevAnimIndex == 1 ? "Pose2ToPose1" : nullptr;
    // Any index other than 1 or 2 has no way-back clip: textures and state are reset, but the
    // close hook is not called.
    if (!back) return;
    playClip(back, 1.f);
    if (closeCustomization) closeCustomization();
    afterClip(back, [this] { playClip("Pose1", 1.5f); });
}

// The camera was instantiated separately from the figure, so it has to be destroyed on its own.
// The check keeps a figure already on its way out from being destroyed twice.
void PlayerAnimControll::destroyInShop() {
    if (engine::SceneObject* cam = camToShop.get()) scene().destroy(*cam);
    if (!object().destroyRequested()) scene().destroy(object());
}

}  // namespace game
