#pragma once
// The one sound manager of the game scene: owns the effect player of "SoundFXBox" and the music player of
// "MusicBox" and forwards every request to them. A missing box leaves its player empty and every request to it
// is skipped (the boxes are looked for again on the next request, so boxes made later are still found).
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/audio/music_player.h"
#include "game/audio/sound_player.h"

namespace game {

class SoundManagerImplementation : public engine::Component {
public:
    /// Run once when the component is destroyed.
    std::function<void()> _DestroyCallBack;
    engine::Ref<SoundPlayer> mSoundFXPlayer;
    engine::Ref<MusicPlayer> mBGMusicPlayer;

    /// An effect by clip name, over whatever sounds.
    void PlaySFX(const std::string& pString);
    /// A background tune by clip name, replacing the current one.
    void PlayBGMusic(const std::string& pString);
    /// Pause, resume and stop both players.
    void OnPause();
    void OnResume();
    void OnStop();
    /// Half-speed pitch on both players while on.
    void OnSlowDown(bool pState);
    void GamePaused();
    void GameResumed();

    SoundPlayer* effects();
    MusicPlayer* music();

    void awake() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void findPlayers();
};

}  // namespace game
