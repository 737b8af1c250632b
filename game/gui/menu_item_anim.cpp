/*
 * Moves an item in and out in two stages each way: a delay, then the motion. Both stages run as
 * actions on a temporary child object kept in mAnimObj, and each stage removes the previous holder
 * before it goes on, so one holder is tracked at a time. The begin call stores the caller's
 * function, runAfter waits, the middle step starts runItemMotion or jumps to the end, and the
 * finishing step clears the holder and calls back. The reverse way uses the start values as its
 * target.
 */
#include "game/gui/menu_item_anim.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_change_color.h"
#include "game/actions/action_delay_time.h"
#include "game/actions/action_sequence.h"
#include "game/gui/menu_item_motion.h"

namespace game {

ENGINE_COMPONENT(MenuItemAnim);

namespace {
CallBack guarded(MenuItemAnim* self, void (MenuItemAnim::*fn)()) {
    // The captured token outlives the component, so an action that ends after the item is gone
    // finds alive false and leaves self alone.
    auto life = self->lifeToken();
    return [self, life, fn] {
        if (life && life->alive) (self->*fn)();
    };
}
}  // namespace

// Drops the pending delay or motion together with its holder, so its step is cancelled without a
// report to the caller. The steps call this from an action running on that same holder.
void MenuItemAnim::stopAllActions() {
    if (mAnimObj) scene().destroy(*mAnimObj);
    mAnimObj.reset();
}

// Switches only the image and text components, not the object, which is also the parent of the
// running holder.
void MenuItemAnim::setImageVisible(bool on) {
    if (auto* img = getComponent<engine::ScreenImage>()) img->setEnabled(on);
    if (auto* txt = getComponent<engine::ScreenText>()) txt->setEnabled(on);
}

void MenuItemAnim::runAfter(const char* holderName, float delay, void (MenuItemAnim::*step)()) {
    // A new request replaces a running one instead of playing beside it.
    stopAllActions();
    auto& holder = scene().createObject(holderName, &object());
    mAnimObj = &holder;
    auto& wait = holder.addComponent<CDelayTime>();
    wait.actionWithDuration(delay);
    auto& then = holder.addComponent<CCallFunc>();
    then.actionWithCallBack(guarded(this, step));
    auto& seq = holder.addComponent<CSequence>();
    // The order matters: the step is called only after the wait has ended.
    seq.actionWithActions({&wait, &then});
    seq.runAction();
}

void MenuItemAnim::beginAnimationWithCallBack(std::function<void()> pCallBack) {
    setImageVisible(_VisibleOnStart);
    engine::Transform& t = transform();
    // The start scale applies at once, but position and colour are set only after the delay. An
    // item with _VisibleOnStart therefore shows at its present place while it waits. The z scale
    // is kept.
    t.setLocalScale({_StartScale.x, _StartScale.y, t.localScale().z});
    onEnterCallBack = std::move(pCallBack);
    runAfter("BeginAnim Delay", _InitialStartDelay, &MenuItemAnim::beginEntryAnimation);
}

void MenuItemAnim::beginEntryAnimation() {
    stopAllActions();
    // Fading overwrites the configured colours with white going from alpha 0 to 1. The change
    // stays in the fields, so a later reverse run has the transparent colour as its target.
    if (_FadeIn) {
        _StartColor = {1, 1, 1, 0};
        _EndColor = {1, 1, 1, 1};
    }
    setImageVisible(true);
    engine::Transform& t = transform();
    t.setPosition({_StartPos.x, _StartPos.y, t.position().z});
    if (auto* img = getComponent<engine::ScreenImage>()) img->setColor(_StartColor);
    if (auto* txt = getComponent<engine::ScreenText>()) {
        setTextColor(*txt, _StartColor);
        // Items with text end in opaque white whatever _EndColor was set to, even when _FadeIn is
        // off.
        _EndColor = {1, 1, 1, 1};
    }
    const ItemMotion m{{_EndPos.x, _EndPos.y}, _EndScale, _EndColor, _duration, _actionType, _easeType};
    // Without easing there is no motion to wait for: the item jumps to its end values and the
    // call-back runs before this function returns.
    if (_actionType == EaseActionType::EaseNone) {
        jumpToMotionEnd(object(), m);
        beginAnimationFinished();
        return;
    }
    auto& holder = scene().createObject("BeginAnimation " + object().name(), &object());
    mAnimObj = &holder;
    runItemMotion(holder, object(), m, guarded(this, &MenuItemAnim::beginAnimationFinished));
}

void MenuItemAnim::beginAnimationFinished() {
    // Clearing comes first because the call-back may start a new animation; stopping afterwards
    // would destroy that new holder.
    stopAllActions();
    if (onEnterCallBack) onEnterCallBack();
}

void MenuItemAnim::beginReverseAnimationWithCallBack(std::function<void()> pCallBack) {
    engine::Transform& t = transform();
    // Sets the full end scale before the delay, so the way out starts from it even if the entry
    // was cut short.
    t.setLocalScale({_EndScale.x, _EndScale.y, t.localScale().z});
    onExitCallBack = std::move(pCallBack);
    runAfter("ReverseAnim Delay", _InitialExitDelay, &MenuItemAnim::reverseAnimation);
}

void MenuItemAnim::reverseAnimation() {
    stopAllActions();
    if (_actionType == EaseActionType::EaseNone) {
        if (auto* img = getComponent<engine::ScreenImage>()) {
            img->setColor(_StartColor);
            if (_VisibleOnStart) img->setEnabled(false);
        }
        reverseAnimationFinished();
        return;
    }
    const ItemMotion m{{_StartPos.x, _StartPos.y}, _StartScale, _StartColor, _duration, _actionType, _easeType};
    auto& holder = scene().createObject("ReverseAnim", &object());
    mAnimObj = &holder;
    runItemMotion(holder, object(), m, guarded(this, &MenuItemAnim::reverseAnimationFinished));
}

void MenuItemAnim::reverseAnimationFinished() {
    // Same order as on entry: the old holder goes before the caller is told, leaving the caller
    // free to start the item again.
    stopAllActions();
    if (_VisibleOnStart)
        if (auto* img = getComponent<engine::ScreenImage>()) img->setEnabled(true);
    if (onExitCallBack) onExitCallBack();
}

void MenuItemAnim::fields(engine::Fields& f) {
    f("_StartPos", _StartPos);
    f("_EndPos", _EndPos);
    f("_StartScale", _StartScale);
    f("_EndScale", _EndScale);
    f("_FadeIn", _FadeIn);
    f("_StartColor", _StartColor);
    f("_EndColor", _EndColor);
    f("_InitialStartDelay", _InitialStartDelay);
    f("_InitialExitDelay", _InitialExitDelay);
    f("_duration", _duration);
    f("_exitDuration", _exitDuration);
    f("_VisibleOnStart", _VisibleOnStart);
    f("_actionType", _actionType);
    f("_easeType", _easeType);
}

}  // namespace game
