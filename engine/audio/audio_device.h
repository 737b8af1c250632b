#pragma once
// The sound output behind AudioSource and AudioListener: one per run, a platform service. The real form plays
// through OpenAL; the null form plays nothing but records every request and keeps believable playback state.
// Each AudioSource owns one voice: a main clip (play/stop/pause) plus any number of overlapping one-shots.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/engine_context.h"

namespace engine {

class Runtime;

class AudioDevice : public Service {
public:
    using Voice = int;  ///< 0 is no voice

    explicit AudioDevice(EngineContext& context);
    ~AudioDevice() override;

    /// The run's device, or nullptr when none is installed.
    static AudioDevice* find(const EngineContext& context);
    /// Installs the run's device: headless gets the null device; otherwise OpenAL, or the null device with one
    /// log line when no sound device opens.
    static AudioDevice& install(Runtime& runtime, bool headless);

    /// A clip by name from content/sounds, then content/music; nullptr (and one log line per name) when missing.
    std::shared_ptr<const AudioClip> clip(const std::string& name);
    /// Finds a clip and makes it ready to play at once (decoded where the device plays from memory), so that its
    /// first play in a frame reads no file; for the clips a player is given with the scene.
    void preload(const std::string& name);
    /// Makes a clip known by name (tests, generated sounds); a clip without a file plays silently for its length.
    void addClip(AudioClip clip);

    virtual Voice createVoice() = 0;
    /// Stops everything the voice plays and forgets it.
    virtual void destroyVoice(Voice voice) = 0;
    /// Starts the voice's main clip from the beginning (replacing what it played).
    virtual void play(Voice voice, const AudioClip& clip) = 0;
    /// Plays `clip` once beside whatever the voice plays, at the voice's volume times `volumeScale`.
    virtual void playOneShot(Voice voice, const AudioClip& clip, float volumeScale) = 0;
    /// Stops the main clip and the one-shots.
    virtual void stop(Voice voice) = 0;
    virtual void pause(Voice voice) = 0;
    virtual void unPause(Voice voice) = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    /// Playback speed; 1 is normal, 0.5 half speed and an octave down.
    virtual void setPitch(Voice voice, float pitch) = 0;
    virtual void setLoop(Voice voice, bool loop) = 0;
    virtual void setMute(Voice voice, bool mute) = 0;
    /// Whether the main clip is sounding (false while paused or after it ended).
    virtual bool isPlaying(Voice voice) const = 0;
    /// Seconds into the main clip.
    virtual double time(Voice voice) const = 0;
    /// Master volume (the listener's).
    virtual void setListenerVolume(float volume) = 0;

    /// Plays and one-shots per clip name so far (written to the run report as "sounds"); a clip found but not
    /// yet played counts 0.
    const std::map<std::string, int>& playCounts() const { return playCounts_; }

    void beginFrame(Scene&) final;
    void endFrame() final;

protected:
    /// Once a frame, after the clock has advanced by `seconds` of real (unscaled) time.
    virtual void advance(double seconds) { (void)seconds; }
    /// At the end of each frame (streaming refills).
    virtual void service() {}
    /// Gets a found clip ready to play (preload).
    virtual void prepare(const AudioClip& clip) { (void)clip; }
    void countPlay(const std::string& clipName);
    EngineContext& context() const { return context_; }

private:
    EngineContext& context_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;  // nullptr: known missing
    std::map<std::string, int> playCounts_;
};

}  // namespace engine
