#pragma once
// The effect player on the object "SoundFXBox": short clips by name, each a one-shot over whatever sounds, so
// two quick hits sound twice. Volume and mute are stored under "SFXVolume" and "SFXVolumeMute".
#include "game/audio/audio_player.h"

namespace game {

class SoundPlayer : public AudioPlayer {
public:
    SoundPlayer();
    /// The clips assigned in the scene (empty by construction), then the ones loaded on demand.
    std::vector<std::string> _ArrayClips;

    std::vector<std::string>& clips() override { return _ArrayClips; }
    void fields(engine::Fields& f) override;

protected:
    void playAssigned(const std::string& name) override;
    void playLoaded(const std::string& name) override;
    engine::AssetKind clipKind() const override { return engine::AssetKind::Sound; }
};

}  // namespace game
