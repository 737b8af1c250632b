#pragma once
// The audio device of headless runs and machines without sound: plays nothing, records every request with its
// clip name and keeps playback state as a real device would (a clip plays for its length, scaled by pitch,
// measured on the frame clock), so tests can ask what was heard and whether it is still sounding.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

/// What the game asked of the device.
enum class AudioRequest { Play, OneShot, Stop, Pause, UnPause, Volume, Pitch, Mute, Unmute };
const char* audioRequestName(AudioRequest kind);

/// One recorded request; volume is what would be heard (0 when muted), pitch the voice's at that moment.
struct HeardSound {
    /// The clip asked for, or the voice's current clip for stop/pause/volume/pitch/mute; the name is kept by the
    /// device for its whole life, so recording a request copies no text.
    std::string_view clip;
    AudioRequest kind = AudioRequest::Play;
    float volume = 1;
    float pitch = 1;
    long frame = 0;
};

class AudioDeviceNull : public AudioDevice {
public:
    explicit AudioDeviceNull(EngineContext& context);
    /// Adds a null device to the runtime (or returns the device already installed if it is a null one).
    static AudioDeviceNull& install(Runtime& runtime);

    /// Every request so far, in order.
    const std::vector<HeardSound>& heard() const { return heard_; }
    /// The recorded requests of one kind (Play and OneShot are what a player hears start).
    std::vector<HeardSound> heard(AudioRequest kind) const;
    /// How many times a clip was started (plays and one-shots).
    int timesPlayed(const std::string& clip) const;
    void clearHeard() { heard_.clear(); }
    /// Clips sounding now: main clips and one-shots still within their length.
    int soundingCount() const;

    Voice createVoice() override;
    void destroyVoice(Voice voice) override;
    void play(Voice voice, const AudioClip& clip) override;
    void playOneShot(Voice voice, const AudioClip& clip, float volumeScale) override;
    void stop(Voice voice) override;
    void pause(Voice voice) override;
    void unPause(Voice voice) override;
    void setVolume(Voice voice, float volume) override;
    void setPitch(Voice voice, float pitch) override;
    void setLoop(Voice voice, bool loop) override;
    void setMute(Voice voice, bool mute) override;
    bool isPlaying(Voice voice) const override;
    double time(Voice voice) const override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    float listenerVolume() const { return listenerVolume_; }

protected:
    void advance(double seconds) override;

private:
    struct Shot {
        double position = 0, length = 0;
    };
    struct VoiceState {
        std::string_view clip;  // a name kept in names_
        double length = 0, position = 0;
        bool playing = false, paused = false, loop = false, mute = false;
        float volume = 1, pitch = 1;
        std::vector<Shot> shots;
    };
    VoiceState* state(Voice voice);
    const VoiceState* state(Voice voice) const;
    void record(std::string_view clip, AudioRequest kind, float volume, float pitch);
    /// The device's own copy of a clip name (made the first time the name is seen).
    std::string_view keep(const std::string& name);

    std::unordered_map<Voice, VoiceState> voices_;
    std::vector<HeardSound> heard_;
    std::unordered_set<std::string> names_;  // nodes: the names stay put as the set grows
    Voice nextVoice_ = 1;
    float listenerVolume_ = 1;
};

}  // namespace engine
