#pragma once
// The music and effects switches of the main menu and the settings page: the stored texts "MusicON" /
// "MusicOFF" under "MusicValue" and "SFXON" / "SFXOFF" under "SoundValue", applied to the sound manager's
// players at once. Any other stored text leaves the players as they are.
namespace engine {
class Component;
}

namespace game {

inline constexpr const char* kMusicValueKey = "MusicValue";
inline constexpr const char* kSoundValueKey = "SoundValue";
inline constexpr const char* kMusicOn = "MusicON";
inline constexpr const char* kMusicOff = "MusicOFF";
inline constexpr const char* kSfxOn = "SFXON";
inline constexpr const char* kSfxOff = "SFXOFF";

/// Stores "MusicOFF" (muted) or "MusicON" and mutes or unmutes the music player.
void setMusicSwitch(engine::Component& from, bool muted);
/// Stores "SFXOFF" (muted) or "SFXON" and mutes or unmutes the effects player.
void setEffectsSwitch(engine::Component& from, bool muted);
/// Applies the stored switches (and logs both stored values).
void applyStoredSoundSwitches(engine::Component& from);

}  // namespace game
