/*
 * Each switch does two things, writing the choice to the store and muting the player, and either
 * part still happens when the other's object is absent. Applying the stored switches goes through
 * the same two setters.
 */
#include "game/screens/menu_sound_switches.h"

#include <string>

#include "engine/app/log.h"
#include "engine/scene/component.h"
#include "engine/scene/engine_context.h"
#include "engine/storage/store.h"
#include "game/audio/sound_manager.h"

namespace game {

void setMusicSwitch(engine::Component& from, bool muted) {
    if (engine::Store* store = from.context().store) store->setString(kMusicValueKey, muted ? kMusicOff : kMusicOn);
    if (MusicPlayer* music = SoundManager::Instance(from).music()) music->SetMute(muted);
}

void setEffectsSwitch(engine::Component& from, bool muted) {
    if (engine::Store* store = from.context().store) store->setString(kSoundValueKey, muted ? kSfxOff : kSfxOn);
    if (SoundPlayer* effects = SoundManager::Instance(from).effects()) effects->SetMute(muted);
}

void applyStoredSoundSwitches(engine::Component& from) {
    const engine::Store* store = from.context().store;
    if (!store) return;
    const std::string music = store->getString(kMusicValueKey), sound = store->getString(kSoundValueKey);
    engine::logLine("MusicValue : " + music + ", SoundValue : " + sound);
    // The two values are judged separately. With "MusicOFF" stored and no effects value, the music
    // is muted and the effects player keeps its state. The setters write back the same text they
    // were chosen by.
    if (music == kMusicOn) setMusicSwitch(from, false);
    else if (music == kMusicOff) setMusicSwitch(from, true);
    if (sound == kSfxOn) setEffectsSwitch(from, false);
    else if (sound == kSfxOff) setEffectsSwitch(from, true);
}

}  // namespace game
