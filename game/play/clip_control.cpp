/*
 * Starts, freezes and measures animation clips for callers that keep the playing clip's name and
 * speed themselves; nothing is stored here. play() fills in that record, and freeze() and
 * unfreeze() later find the same clip state through it.
 */
#include "game/play/clip_control.h"

#include "engine/animation/animation.h"

namespace game::clip_control {

namespace {
constexpr float kFadeSeconds = 0.15f;
}

bool play(engine::Animation* anim, const std::string& clip, float clipSpeed, bool crossFade, std::string& name,
          float& speed) {
    if (!anim) return false;
    engine::AnimationState* s = anim->state(clip);
    if (!s) return false;
    s->setSpeed(clipSpeed);
    // Reached only when the clip was found, so an unknown name leaves the caller's record of the
    // earlier clip untouched.
    name = clip;
    speed = clipSpeed;
    return crossFade ? anim->crossFade(clip, kFadeSeconds) : anim->play(clip);
}

void freeze(engine::Animation* anim, std::string_view name) {
    if (!anim || name.empty()) return;
    if (engine::AnimationState* s = anim->state(name)) s->setSpeed(0);
}

void unfreeze(engine::Animation* anim, std::string_view name, float speed) {
    if (!anim || name.empty()) return;
    if (engine::AnimationState* s = anim->state(name)) s->setSpeed(speed);
}

float timeOf(engine::Animation* anim, std::string_view clip) {
    if (!anim) return 0;
    engine::AnimationState* s = anim->state(clip);
    return s ? s->time() : 0.f;
}

float lengthOf(engine::Animation* anim, std::string_view clip) {
    if (!anim) return 0;
    engine::AnimationState* s = anim->state(clip);
    return s ? s->length() : 0.f;
}

}  // namespace game::clip_control
