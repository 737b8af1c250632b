#pragma once
// Clip playback for the match figures. Every clip a figure starts is remembered by name and speed (its
// mStrCurrentAnimation and mfAnimSpeed), so a pause can freeze it at speed 0 and a resume restart it at the
// speed it had.
#include <string>
#include <string_view>

namespace engine {
class Animation;
}

namespace game::clip_control {

/// Starts `clip` at `speed` (cross-faded, or at once) and remembers it in `name`/`speed`. False when unknown.
bool play(engine::Animation* anim, const std::string& clip, float clipSpeed, bool crossFade, std::string& name,
          float& speed);
/// Speed 0 on the clip named `name`; it stays where it is.
void freeze(engine::Animation* anim, std::string_view name);
/// `speed` again on the clip named `name`.
void unfreeze(engine::Animation* anim, std::string_view name, float speed);
/// Seconds `clip` has played (0 when stopped or unknown).
float timeOf(engine::Animation* anim, std::string_view clip);
/// Seconds of one pass of `clip` (0 when unknown).
float lengthOf(engine::Animation* anim, std::string_view clip);

}  // namespace game::clip_control
