#pragma once
// The one way GUI items make their click: every accepted tap plays this clip.
namespace engine {
class Component;
}

namespace game {

inline constexpr const char* kGuiClickSound = "April 12-Cricket Sfx-Button click 1";

/// Plays the click once through the sound manager (its effect player, with the stored volume and mute).
void playGuiClick(engine::Component& from);

}  // namespace game
