#pragma once
// What the effect player and the music player share: clips by name on the audio source of their object, a
// stored volume and mute flag, pause and resume, and the half-speed pitch of slow motion. Clips not assigned in
// the scene are loaded by name from the built sounds and music the first time they are asked for.
//
// Stored volumes outside 0-1 (or not numbers) and mute flags other than 0 or 1 are read as the nearest valid
// value with one log line.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioPlayer : public engine::Component {
public:
    std::vector<std::string> _ClipNames;  ///< names of the clip array, same order
    float _Volume = 1.f;
    bool _Mute = false;
    std::string _StorageName;  ///< key of the stored volume
    std::string _MuteName;     ///< key of the stored mute flag (1 = muted)
    bool mbSlowDown = false;

    /// Plays a clip by name (the later entry when a name occurs twice); one not assigned is loaded on demand.
    void PlaySound(const std::string& fileName);
    /// Loads the clip from the built content and plays it; nothing when there is no such clip. `pPlay` is kept
    /// for callers and not read. True when the clip was found and added.
    bool AddNewClipAndPlayIfPossible(const std::string& pClipName, bool pPlay = true);
    /// Stores the flag and silences (volume 0) or restores the source.
    void SetMute(bool pStatus);
    float Volume() const { return _Volume; }
    /// Applies (0 while muted) and stores a volume, clamped to 0-1.
    void setVolume(float v);
    void Pause();
    void Resume();
    void Stop();
    /// Half-speed pitch on, normal pitch off; remembered for GameResumed.
    void OnSlowDown(bool pState);
    void GamePaused();
    void GameResumed();

    /// The clip array (`_ArrayClips` / `_BGMusicArray`).
    virtual std::vector<std::string>& clips() = 0;
    engine::AudioSource* source() const;
    /// How many clips were loaded on demand so far.
    int onDemandLoads() const { return onDemandLoads_; }
    /// The settings were read from the store (the player was first enabled).
    bool setUp() const { return setUp_; }

    void awake() override;
    void onEnable() override;

protected:
    /// Plays an assigned clip: the effect player as a one-shot, the music player as its tune.
    virtual void playAssigned(const std::string& name) = 0;
    /// Plays a clip just loaded on demand.
    virtual void playLoaded(const std::string& name) = 0;
    /// Where on-demand clips are looked for first.
    virtual engine::AssetKind clipKind() const = 0;
    void commonFields(engine::Fields& f, const char* clipArrayName);

private:
    void setUpFromStore();
    void applyVolume();
    bool clipExists(const std::string& name) const;

    int onDemandLoads_ = 0;
    bool setUp_ = false;
};

}  // namespace game
