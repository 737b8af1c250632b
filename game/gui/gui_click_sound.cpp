/*
 * Plays the shared click clip through the sound manager reached from the calling component.
 */
#include "game/gui/gui_click_sound.h"

#include "game/audio/sound_manager.h"

namespace game {

void playGuiClick(engine::Component& from) { SoundManager::Instance(from).PlaySFX(kGuiClickSound); }

}  // namespace game
