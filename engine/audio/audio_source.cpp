/*
 * Plays clips through a voice of the run's audio device. The settings live in the component and
 * are copied to the voice, so they can be changed before a voice exists and given again to a new
 * one. Playback calls get the voice through voice(), which makes it on first use and refreshes
 * device_, so device_ may be used only after voice() returned non-zero.
 */
#include "engine/audio/audio_source.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

void AudioSource::fields(Fields& f) {
    f("clip", clip_, AssetKind::Sound);
    f("volume", volume_);
    f("pitch", pitch_);
    f("loop", loop_);
    f("mute", mute_);
    f("playOnAwake", playOnAwake_);
}

AudioDevice::Voice AudioSource::voice() const {
    AudioDevice* device = AudioDevice::find(context());
    // voice_ has a meaning only together with device_. When the device differs, the old number is
    // dropped without touching the old device, which may be gone, and the new voice gets all four
    // settings again.
    if (device != device_) {  // first use, or the run's device changed
        device_ = device;
        voice_ = device ? device->createVoice() : 0;
        if (voice_) {
            device->setVolume(voice_, volume_);
            device->setPitch(voice_, pitch_);
            device->setLoop(voice_, loop_);
            device->setMute(voice_, mute_);
        }
    }
    return voice_;
}

void AudioSource::setClip(const std::string& name) {
    if (name == clip_) return;
    if (isPlaying()) stop();
    clip_ = name;
}

void AudioSource::play() {
    if (clip_.empty()) return;
    if (!isActiveAndEnabled()) {
        logLine("audio: \"" + clip_ + "\" not played: " + object().name() + " is not active");
        return;
    }
    // Must come before device_ is used: this call sets it.
    const AudioDevice::Voice v = voice();
    if (!v) return;
    if (auto c = device_->clip(clip_)) device_->play(v, *c);
}

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) {
        logLine("audio: \"" + clipName + "\" not played: " + object().name() + " is not active");
        return;
    }
    const AudioDevice::Voice v = voice();
    if (!v) return;
    if (auto c = device_->clip(clipName)) device_->playOneShot(v, *c, volumeScale);
}

void AudioSource::stop() {
    if (auto v = voice()) device_->stop(v);
}
void AudioSource::pause() {
    if (auto v = voice()) device_->pause(v);
}
void AudioSource::unPause() {
    if (auto v = voice()) device_->unPause(v);
}
bool AudioSource::isPlaying() const {
    const auto v = voice();
    return v && device_->isPlaying(v);
}
double AudioSource::time() const {
    const auto v = voice();
    return v ? device_->time(v) : 0.0;
}

void AudioSource::setVolume(float vol) {
    // Stored clamped before voice() runs, so a voice made by this call already starts with the new
    // value: 1.7 becomes 1, -0.2 becomes 0.
    volume_ = vol < 0 ? 0 : (vol > 1 ? 1 : vol);
    if (auto v = voice()) device_->setVolume(v, volume_);
}
void AudioSource::setPitch(float p) {
    pitch_ = p;
    if (auto v = voice()) device_->setPitch(v, pitch_);
}
void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (auto v = voice()) device_->setLoop(v, loop_);
}
void AudioSource::setMute(bool on) {
    mute_ = on;
    if (auto v = voice()) device_->setMute(v, mute_);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && !clip_.empty()) play();
}

// Uses voice_ directly, since voice() could make a voice merely to stop it.
void AudioSource::onDisable() {
    // A disabled source falls silent, as does one being destroyed.
    if (voice_ && device_ == AudioDevice::find(context())) device_->stop(voice_);
}

void AudioSource::onDestroy() {
    // The pointers are compared before the call, so a voice number never goes to a device that did
    // not make it.
    if (voice_ && device_ == AudioDevice::find(context())) device_->destroyVoice(voice_);
    voice_ = 0;
    device_ = nullptr;
}

}  // namespace engine
