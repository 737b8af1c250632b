#pragma once
// The real audio device: OpenAL Soft. Effects are decoded once into shared buffers; music (clips from
// content/music) is streamed from the Ogg file in short buffers refilled at the end of every frame.
// No OpenAL type appears here.
#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine {

class AudioDeviceOpenAL : public AudioDevice {
public:
    /// Opens the default output device; nullptr with a reason when there is none.
    static std::unique_ptr<AudioDeviceOpenAL> open(EngineContext& context, std::string& why);
    ~AudioDeviceOpenAL() override;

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
    void setListenerVolume(float volume) override;

    /// The name of the opened output device.
    const std::string& deviceName() const;

    struct Impl;

protected:
    void service() override;
    void prepare(const AudioClip& clip) override;

private:
    explicit AudioDeviceOpenAL(EngineContext& context);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
