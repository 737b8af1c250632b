/*
 * Plays clips as one-shots on the object's audio source, whether assigned or just loaded, and does
 * nothing without a source.
 */
#include "game/audio/sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(SoundPlayer);

SoundPlayer::SoundPlayer() {
    _StorageName = "SFXVolume";
    _MuteName = "SFXVolumeMute";
}

// The asset check looks for this exact list name too.
void SoundPlayer::fields(engine::Fields& f) { commonFields(f, "_ArrayClips"); }

void SoundPlayer::playAssigned(const std::string& name) {
    if (auto* s = source()) s->playOneShot(name);
}

void SoundPlayer::playLoaded(const std::string& name) { playAssigned(name); }

}  // namespace game
