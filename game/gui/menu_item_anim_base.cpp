/*
 * Takes one menu item through a wait, a motion and a report, the path that entry and exit
 * animations share. runDelayThenMotion() leads to beginEntryAnimation(), and that to
 * beginAnimationFinished(), normally through guarded call-backs from actions on a holder object.
 * mAnimObj refers to the current holder, so the old one has to be stopped before another is
 * stored.
 */
#include "game/gui/menu_item_anim_base.h"

#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_change_color.h"
#include "game/actions/action_delay_time.h"
#include "game/actions/action_sequence.h"
#include "game/gui/menu_item_motion.h"

namespace game {

namespace {
/// A call-back that does nothing once the animation component is gone.
CallBack guarded(MenuItemAnimBase* self, void (MenuItemAnimBase::*fn)()) {
    // The call-back is kept by an action on another object and may outlive the component, so self
    // is touched only while the shared token says it lives.
    auto life = self->lifeToken();
    return [self, life, fn] {
        if (life && life->alive) (self->*fn)();
    };
}
}  // namespace

void MenuItemAnimBase::stopAllActions() {
    if (mAnimObj) scene().destroy(*mAnimObj);
    mAnimObj.reset();
}

void MenuItemAnimBase::measureScreen() {
    const engine::Screen& s = context().screen;
    // The casts keep the fraction: 1024 x 768 gives about 1.33, where whole-number division would
    // give 1.
    mfCurrentResolution = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : mfDefaultResolution;
    const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
    mfResMultiplier = fit.x;
    mfResMultiplierY = fit.y;
}

void MenuItemAnimBase::setVisible(bool on) {
    if (auto* img = image()) img->setEnabled(on);
    if (auto* txt = text()) txt->setEnabled(on);
}

engine::Color MenuItemAnimBase::shownColor() const {
    if (auto* img = image()) return img->color();
    if (auto* txt = text()) return txt->color();
    return {1, 1, 1, 1};
}

void MenuItemAnimBase::runDelayThenMotion() {
    // mAnimObj is overwritten here without a check, so callers run stopAllActions() first.
    auto& holder = scene().createObject("BeginAnim Delay", &object());
    mAnimObj = &holder;
    auto& delay = holder.addComponent<CDelayTime>();
    delay.actionWithDuration(_InitialStartDelay);
    auto& motion = holder.addComponent<CCallFunc>();
    motion.actionWithCallBack(guarded(this, &MenuItemAnimBase::beginEntryAnimation));
    auto& seq = holder.addComponent<CSequence>();
    seq.actionWithActions({&delay, &motion});
    seq.runAction();
}

void MenuItemAnimBase::beginEntryAnimation() {
    stopAllActions();
    engine::ScreenImage* img = image();
    engine::ScreenText* txt = text();
    if (img) {
        img->setEnabled(true);
        img->setColor(_StartColor);
    }
    if (txt) {
        txt->setEnabled(true);
        setTextColor(*txt, _StartColor);
    }
    const ItemMotion motion{{_EndPos.x, _EndPos.y}, _EndScale, _EndColor, _duration, _actionType, _easeType};
    // EaseNone needs no holder and ignores _duration: the item is put at its end and the report
    // goes out within this call.
    if (_actionType == EaseActionType::EaseNone) {
        jumpToMotionEnd(object(), motion);
        beginAnimationFinished();
        return;
    }
    auto& holder = scene().createObject("BeginAnimation " + object().name(), &object());
    mAnimObj = &holder;
    runItemMotion(holder, object(), motion, guarded(this, &MenuItemAnimBase::beginAnimationFinished));
}

void MenuItemAnimBase::beginAnimationFinished() {
    stopAllActions();
    // Runs before the call-back, so if that begins the item's exit, the exit's
    // stopFollowingScreen() comes last and holds.
    finished();
    if (onCallBack) {
        // Called through a copy, because the call-back may begin another animation, which assigns
        // onCallBack and would destroy the function while it runs.
        itemCallBack cb = onCallBack;
        cb(&object());
    }
}

void MenuItemAnimBase::commonFields(engine::Fields& f) {
    f("_EndPos", _EndPos);
    f("_StartScale", _StartScale);
    f("_EndScale", _EndScale);
    f("_StartColor", _StartColor);
    f("_EndColor", _EndColor);
    f("_InitialStartDelay", _InitialStartDelay);
    f("_duration", _duration);
    f("_VisibleOnStart", _VisibleOnStart);
    f("_alignCenterAccordingToScreen", _alignCenterAccordingToScreen);
    f("_adjustSizeAccordingToScreen", _adjustSizeAccordingToScreen);
    f("_KeepToEdge", _KeepToEdge);
    f("_actionType", _actionType);
    f("_easeType", _easeType);
}

}  // namespace game
