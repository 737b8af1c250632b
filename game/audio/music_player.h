#pragma once
// The music player on the object "MusicBox": one background tune at a time; a new tune replaces the one that
// plays. Volume and mute are stored under "BGVolume" and "BGVolumeMute".
#include "game/audio/audio_player.h"

namespace game {

class MusicPlayer : public AudioPlayer {
public:
    MusicPlayer();
    /// The tunes assigned in the scene, then the ones loaded on demand.
    std::vector<std::string> _BGMusicArray;

    std::vector<std::string>& clips() override { return _BGMusicArray; }
    void fields(engine::Fields& f) override;

protected:
    void playAssigned(const std::string& name) override;
    void playLoaded(const std::string& name) override;
    engine::AssetKind clipKind() const override { return engine::AssetKind::Music; }
};

}  // namespace game
