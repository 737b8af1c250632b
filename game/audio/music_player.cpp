/*
 * Gives the object's audio source a new clip and starts it, so a tune takes the place of the last;
 * without a source, requests do nothing.
 */
#include "game/audio/music_player.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(MusicPlayer);

MusicPlayer::MusicPlayer() {
    _StorageName = "BGVolume";
    _MuteName = "BGVolumeMute";
}

// The asset check looks for the clip list under this same name, so change both together.
void MusicPlayer::fields(engine::Fields& f) { commonFields(f, "_BGMusicArray"); }

void MusicPlayer::playAssigned(const std::string& name) {
    auto* s = source();
    if (!s) return;
    s->setClip(name);
    s->play();
}

void MusicPlayer::playLoaded(const std::string& name) {
    auto* s = source();
    if (!s) return;
    s->stop();
    s->setClip(name);
    s->play();
}

}  // namespace game
