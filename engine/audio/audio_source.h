#pragma once
// A sound emitter on a scene object: one main clip (play, stop, pause, loop) and overlapping one-shots, with
// volume, pitch and mute. Clips are named; a name that is not in the built sounds or music logs one line and
// plays nothing. Without an audio device every call is a quiet no-op.
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::string& clip() const { return clip_; }
    /// Changing the clip stops what the source plays.
    void setClip(const std::string& name);

    /// Plays the main clip from its start (a second play restarts it).
    void play();
    /// Plays `clipName` once over whatever sounds, at volume × volumeScale.
    void playOneShot(const std::string& clipName, float volumeScale = 1.f);
    void stop();
    void pause();
    void unPause();
    /// The main clip is sounding (not paused, not ended).
    bool isPlaying() const;
    /// Seconds into the main clip.
    double time() const;

    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool mute() const { return mute_; }
    void setMute(bool on);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    /// The device's voice for this source, made (and given the settings) on first use; 0 without a device.
    AudioDevice::Voice voice() const;

    std::string clip_;
    float volume_ = 1.f, pitch_ = 1.f;
    bool loop_ = false, mute_ = false, playOnAwake_ = true;
    mutable AudioDevice* device_ = nullptr;
    mutable AudioDevice::Voice voice_ = 0;
};

}  // namespace engine
