/*
 * Shows a swipe by moving a hand picture from its start to the target's place on the screen, over
 * and over. awake() fixes the screen scale, setTarget() sets both ends of the path, and
 * fixedUpdate() moves rect_ along it and puts it back on arrival. setTarget() must come before the
 * first fixedUpdate(), which removes the tutorial when there is no target. show() carries rect_
 * over to the image, and lateUpdate() hides the hand while a screen covers play.
 */
#include "game/play/tutorial_handler.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_items_manager.h"
#include "game/play/linear_relation.h"

namespace game {

ENGINE_COMPONENT(TutorialHandler);

void TutorialHandler::fields(engine::Fields& f) {
    f("_HandTexture", _HandTexture, engine::AssetKind::Texture);
    f("_HandRect", _HandRect);
    f("_SwipingSpeed", _SwipingSpeed);
    f("mMinYDiff", mMinYDiff);
}

void TutorialHandler::awake() {
    const engine::Screen& screen = context().screen;
    // _HandRect is given for a screen of 480 by 320; on 960 by 640 both factors are 2. Width and
    // height scale separately, so another aspect ratio stretches the hand.
    fwidthFactor = static_cast<float>(screen.width) / 480.f;
    fheightFactor = static_cast<float>(screen.height) / 320.f;
    rect_ = ResolutionHelper(_HandRect);
    show();
}

engine::Rect TutorialHandler::ResolutionHelper(engine::Rect rect) const {
    return {rect.x * fwidthFactor, rect.y * fheightFactor, rect.width * fwidthFactor, rect.height * fheightFactor};
}

void TutorialHandler::setTarget(engine::Transform& targetTransform) {
    tTargetTransform = &targetTransform.object();
    rect_ = ResolutionHelper(_HandRect);
    mInitialRectPosition = {rect_.x, rect_.y};
    if (engine::Camera* cam = engine::Camera::main(scene())) {
        const engine::Vec3 p = cam->worldToScreenPoint(targetTransform.position());
        // Screen points count y from the bottom, rect_ from the top: on a height of 640, a point
        // at y 200 becomes 440.
        mTargetRectPosition = {p.x, static_cast<float>(context().screen.height) - p.y};
    } else {
        mTargetRectPosition = mInitialRectPosition;
    }
    // False only when the target lies more than mMinYDiff, scaled to the screen, below the start.
    // fixedUpdate() then drives the hand by x, otherwise by y.
    mRectMovementHor = !(mTargetRectPosition.y - mInitialRectPosition.y > mMinYDiff * fheightFactor);
    show();
}

void TutorialHandler::resetHandRectPosition() {
    rect_.x = mInitialRectPosition.x;
    rect_.y = mInitialRectPosition.y;
    show();
}

void TutorialHandler::destroyThisTutorial() {
    if (removed_) return;
    // Set before the destroy request, so that later calls in the same frame see the tutorial as
    // gone and do nothing.
    removed_ = true;
    if (GameManager* g = GameManager::instance.get()) g->_IsTutorialCreated = false;
    if (!object().destroyRequested()) scene().destroy(object());
}

void TutorialHandler::fixedUpdate() {
    if (removed_) return;
    engine::SceneObject* target = tTargetTransform.get();
    const GameManager* g = GameManager::instance.get();
    // A missing game manager does not end the tutorial; a lost target or the switched-off flag
    // does.
    if (!target || target->destroyRequested() || (g && !g->_IsTutorialEnabled)) {
        destroyThisTutorial();
        return;
    }
    const float step = _SwipingSpeed * static_cast<float>(time().delta());
    const engine::Vec2 from = mInitialRectPosition, to = mTargetRectPosition;
    // With (almost) no height to travel, the y-driven gesture has no line to follow: it is driven by x.
    const bool byY = mRectMovementHor && std::fabs(to.y - from.y) > 1e-3f;
    if (byY) {
        rect_.y = engine::moveTowards(rect_.y, to.y, step);
        rect_.x = LinearRelationValue(from.y, from.x, to.y, to.x, rect_.y);
    } else {
        rect_.x = engine::moveTowards(rect_.x, to.x, step);
        // When start and target share the same x there is no range to derive y from, so y goes
        // straight to the target and the gesture starts over.
        rect_.y = std::fabs(to.x - from.x) > 1e-3f ? LinearRelationValue(from.x, from.y, to.x, to.y, rect_.x) : to.y;
    }
    // When y drives, x is derived from it, so testing y is enough.
    const bool arrived = byY ? engine::approximately(rect_.y, to.y)
                             : engine::approximately(rect_.x, to.x) && engine::approximately(rect_.y, to.y);
    if (arrived) resetHandRectPosition();  // the gesture repeats
    show();
}

// A screen counts only while it is active, hides play, has content below it and has not finished
// its exit.
bool TutorialHandler::playHidden() const {
    // Asked every frame: the scene's list of screens, not a walk of the tree into a new vector.
    for (const engine::Component* c : scene().componentsOfKind<GUIItemsManager>()) {
        const auto* screen = static_cast<const GUIItemsManager*>(c);
        if (!screen->destroyed() && screen->object().activeInHierarchy() && screen->hidesPlay() &&
            screen->object().childCount() > 0 && !screen->object().destroyRequested() &&
            screen->State() != eGUI_ITEMS_MANAGER_STATE::ExitComplete)
            return true;
    }
    return false;
}

void TutorialHandler::showOnlyOverPlay() {
    auto* image = getComponent<engine::ScreenImage>();
    const bool hidden = playHidden();
    // enabled() equal to hidden means the image is in the wrong state; it is written only then.
    if (image && image->enabled() == hidden) image->setEnabled(!hidden);
}

// Also while play is paused: the pause screen hides the hand, resuming brings it back.
void TutorialHandler::lateUpdate() {
    if (!removed_) showOnlyOverPlay();
}

bool TutorialHandler::shown() const {
    const auto* image = getComponent<engine::ScreenImage>();
    return image && image->enabled() && !removed_;
}

// The image hangs from the fingertip: its top centre sits at the rectangle's position.
void TutorialHandler::show() {
    auto* image = getComponent<engine::ScreenImage>();
    if (!image) return;
    showOnlyOverPlay();
    if (!_HandTexture.empty()) image->setTexture(_HandTexture);
    // x and y are zeroed so that the pixel inset alone places the hand, while z is kept.
    transform().setPosition({0, 0, transform().position().z});
    const float screenH = static_cast<float>(context().screen.height);
    // Converts to a y counted from the bottom. For rect_ at (200, 100) sized 60 by 80 on a height
    // of 640, the image starts at (170, 460) and its top edge lies at 540, which is 100 below the
    // top.
    image->setPixelInset({rect_.x - rect_.width * 0.5f, screenH - rect_.y - rect_.height, rect_.width, rect_.height});
}

}  // namespace game
