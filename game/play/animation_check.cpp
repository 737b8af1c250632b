/*
 * Drives one animation clip by writing its time each frame, either in an endless loop or once per
 * hit. In the loop a hit raises the multiplier to its maximum and then lets it sink to the
 * minimum; in the other mode a hit starts one pass. The action type carries this state from
 * HittedThis to update, which moves it on and finally back to NONE.
 */
#include "game/play/animation_check.h"

#include "engine/animation/animation.h"
#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(AnimationCheck);

void AnimationCheck::fields(engine::Fields& f) {
    f("eActionType", eActionType);
    f("_AnimationName", _AnimationName, engine::AssetKind::Clip);
    f("mPlayContinuously", mPlayContinuously);
    f("_AnimationSpeed", _AnimationSpeed);
    f("_AnimationTime", _AnimationTime);
    f("_SpeedToIncrease", _SpeedToIncrease);
    f("_SpeedToDecrease", _SpeedToDecrease);
    f("mAnimationMultiplier", mAnimationMultiplier);
    f("mMaxAnimMultiplier", mMaxAnimMultiplier);
    f("mMinAnimMultiplier", mMinAnimMultiplier);
}

engine::Animation* AnimationCheck::animation() const { return getComponent<engine::Animation>(); }

// Enabling rewinds the clip but leaves the action type and multiplier alone, so a hit in progress
// carries on.
void AnimationCheck::onEnable() { PlayAnimation(); }

void AnimationCheck::PlayAnimation() {
    // Reset before the early returns, so the driven time restarts even when the object has no
    // animation or no such clip.
    mIncreaseValueTemp = 0;
    engine::Animation* anim = animation();
    if (!anim) return;
    engine::AnimationState* s = anim->state(_AnimationName);
    if (!s) return;
    s->setTime(0);
    s->setSpeed(0);  // the clip never runs by itself: its time is driven below
    anim->crossFade(_AnimationName);
}

void AnimationCheck::HittedThis() {
    // A hit during the speed-up or the settling does not prolong it.
    if (eActionType == ACTIONTYPE::NONE) eActionType = ACTIONTYPE::HITTED;
}

void AnimationCheck::advance() {
    mIncreaseValueTemp += _AnimationSpeed * mAnimationMultiplier;
    if (engine::Animation* anim = animation())
        if (engine::AnimationState* s = anim->state(_AnimationName)) s->setTime(mIncreaseValueTemp);
}

void AnimationCheck::update() {
    // The multiplier and action type stand still too; a hit taken meanwhile is kept and acted on
    // after the pause.
    if (mbHeld) return;
    engine::Animation* anim = animation();
    engine::AnimationState* s = anim ? anim->state(_AnimationName) : nullptr;
    // Without a clip state the driven time stands in, so the cycle and the hit states still run
    // their course.
    const float clipTime = s ? s->time() : mIncreaseValueTemp;
    if (mPlayContinuously) {
        // With the defaults the time goes 0, 2, 4, 6; 6 is past the limit of 5, so the next frame
        // rewinds.
        if (clipTime < _AnimationTime) advance();
        else PlayAnimation();
        if (eActionType == ACTIONTYPE::HITTED) {
            // This follows the advance, so a new multiplier takes effect in the next frame. With
            // the defaults it climbs 1.5, 2, 2.5, 3 in four frames, and the way back at 0.1 a
            // frame takes about twenty.
            mAnimationMultiplier = engine::moveTowards(mAnimationMultiplier, mMaxAnimMultiplier, _SpeedToIncrease);
            if (mAnimationMultiplier == mMaxAnimMultiplier) eActionType = ACTIONTYPE::GETTINGNORMAL;
        } else if (eActionType == ACTIONTYPE::GETTINGNORMAL) {
            mAnimationMultiplier = engine::moveTowards(mAnimationMultiplier, mMinAnimMultiplier, _SpeedToDecrease);
            if (mAnimationMultiplier == mMinAnimMultiplier) eActionType = ACTIONTYPE::NONE;
        }
    } else if (eActionType == ACTIONTYPE::HITTED) {
        if (clipTime < _AnimationTime) advance();
        else {
            // The rewind leaves the clip at time 0, and clearing the action type stops it there
            // until the next hit.
            PlayAnimation();
            eActionType = ACTIONTYPE::NONE;
        }
    }
}

}  // namespace game
