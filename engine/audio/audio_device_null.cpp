/*
 * Models playback without making sound: requests change a voice's state and are logged with the
 * volume, pitch and frame number of that moment, while advance() moves the positions on and ends
 * or wraps clips. Requests for an unknown voice are ignored and leave no record. The logged clip
 * names are views into names_, which only grows, so they hold for as long as the device lives.
 */
#include "engine/audio/audio_device_null.h"

#include <algorithm>

#include "engine/app/runtime.h"

namespace engine {

const char* audioRequestName(AudioRequest kind) {
    switch (kind) {
        case AudioRequest::Play: return "play";
        case AudioRequest::OneShot: return "oneshot";
        case AudioRequest::Stop: return "stop";
        case AudioRequest::Pause: return "pause";
        case AudioRequest::UnPause: return "unpause";
        case AudioRequest::Volume: return "volume";
        case AudioRequest::Pitch: return "pitch";
        case AudioRequest::Mute: return "mute";
        case AudioRequest::Unmute: return "unmute";
    }
    // Reached only by a value outside the enum; the switch has no default case.
    return "?";
}

AudioDeviceNull::AudioDeviceNull(EngineContext& context) : AudioDevice(context) {
    heard_.reserve(4096);  // a long headless run records without growing the list in play
}

// An installed device of another kind does not count: the cast gives null and a new null device is
// handed to the runtime.
AudioDeviceNull& AudioDeviceNull::install(Runtime& runtime) {
    if (auto* existing = dynamic_cast<AudioDeviceNull*>(find(runtime.context()))) return *existing;
    auto device = std::make_unique<AudioDeviceNull>(runtime.context());
    AudioDeviceNull& ref = *device;
    runtime.addService(std::move(device));
    return ref;
}

std::vector<HeardSound> AudioDeviceNull::heard(AudioRequest kind) const {
    std::vector<HeardSound> out;
    for (auto& h : heard_)
        if (h.kind == kind) out.push_back(h);
    return out;
}

// Counts from the recorded list, so clearHeard() starts it again from 0, while the base class's
// playCounts() goes on.
int AudioDeviceNull::timesPlayed(const std::string& clip) const {
    return static_cast<int>(std::count_if(heard_.begin(), heard_.end(), [&](const HeardSound& h) {
        return h.clip == clip && (h.kind == AudioRequest::Play || h.kind == AudioRequest::OneShot);
    }));
}

// A voice with a main clip and two one-shots counts 3; while it is paused it counts 0.
int AudioDeviceNull::soundingCount() const {
    int n = 0;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        n += (v.playing ? 1 : 0) + static_cast<int>(v.shots.size());
    }
    return n;
}

AudioDeviceNull::VoiceState* AudioDeviceNull::state(Voice voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}
const AudioDeviceNull::VoiceState* AudioDeviceNull::state(Voice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// The returned view points into the set's own string, so it outlives the caller's AudioClip.
std::string_view AudioDeviceNull::keep(const std::string& name) {
    if (auto it = names_.find(name); it != names_.end()) return *it;
    return *names_.insert(name).first;
}

void AudioDeviceNull::record(std::string_view clip, AudioRequest kind, float volume, float pitch) {
    heard_.push_back({clip, kind, volume, pitch, context().time.frameCount()});
}

// Ids start at 1 and are not reused, so 0 stays "no voice" and the id of a destroyed voice finds
// nothing.
AudioDevice::Voice AudioDeviceNull::createVoice() {
    const Voice id = nextVoice_++;
    voices_[id] = VoiceState{};
    return id;
}

void AudioDeviceNull::destroyVoice(Voice voice) { voices_.erase(voice); }

// Replaces the main clip but leaves the one-shots running. A clip of length 0 is recorded and
// counted, yet never becomes playing.
void AudioDeviceNull::play(Voice voice, const AudioClip& clip) {
    VoiceState* v = state(voice);
    if (!v) return;
    v->clip = keep(clip.name);
    v->length = clip.length;
    v->position = 0;
    v->playing = clip.length > 0;
    v->paused = false;
    record(v->clip, AudioRequest::Play, v->mute ? 0.f : v->volume, v->pitch);
    countPlay(clip.name);
}

void AudioDeviceNull::playOneShot(Voice voice, const AudioClip& clip, float volumeScale) {
    VoiceState* v = state(voice);
    if (!v) return;
    if (clip.length > 0) v->shots.push_back({0, clip.length});
    record(keep(clip.name), AudioRequest::OneShot, v->mute ? 0.f : v->volume * volumeScale, v->pitch);
    countPlay(clip.name);
}

// Recorded even when nothing was playing. The clip name stays, so later requests on this voice
// still carry it.
void AudioDeviceNull::stop(Voice voice) {
    VoiceState* v = state(voice);
    if (!v) return;
    v->playing = v->paused = false;
    v->position = 0;
    v->shots.clear();
    record(v->clip, AudioRequest::Stop, v->mute ? 0.f : v->volume, v->pitch);
}

// Pausing also freezes the one-shots, since advance() skips a paused voice. A second pause records
// nothing.
void AudioDeviceNull::pause(Voice voice) {
    VoiceState* v = state(voice);
    if (!v || v->paused) return;
    v->paused = true;
    record(v->clip, AudioRequest::Pause, v->mute ? 0.f : v->volume, v->pitch);
}

void AudioDeviceNull::unPause(Voice voice) {
    VoiceState* v = state(voice);
    if (!v || !v->paused) return;
    v->paused = false;
    record(v->clip, AudioRequest::UnPause, v->mute ? 0.f : v->volume, v->pitch);
}

// Setting the value it already has records nothing, so a caller may repeat it each frame without
// filling the list. While muted the new volume is stored but recorded as 0.
void AudioDeviceNull::setVolume(Voice voice, float volume) {
    VoiceState* v = state(voice);
    if (!v || v->volume == volume) return;
    v->volume = volume;
    record(v->clip, AudioRequest::Volume, v->mute ? 0.f : volume, v->pitch);
}

void AudioDeviceNull::setPitch(Voice voice, float pitch) {
    VoiceState* v = state(voice);
    if (!v || v->pitch == pitch) return;
    v->pitch = pitch;
    record(v->clip, AudioRequest::Pitch, v->mute ? 0.f : v->volume, pitch);
}

// Leaves no record. advance() reads the flag when the clip reaches its end, so a change in
// mid-clip still counts.
void AudioDeviceNull::setLoop(Voice voice, bool loop) {
    if (VoiceState* v = state(voice)) v->loop = loop;
}

void AudioDeviceNull::setMute(Voice voice, bool mute) {
    VoiceState* v = state(voice);
    if (!v || v->mute == mute) return;
    v->mute = mute;
    record(v->clip, mute ? AudioRequest::Mute : AudioRequest::Unmute, mute ? 0.f : v->volume, v->pitch);
}

bool AudioDeviceNull::isPlaying(Voice voice) const {
    const VoiceState* v = state(voice);
    return v && v->playing && !v->paused;
}

double AudioDeviceNull::time(Voice voice) const {
    const VoiceState* v = state(voice);
    return v && (v->playing || v->paused) ? v->position : 0.0;
}

void AudioDeviceNull::advance(double seconds) {
    // Tolerance so that a clip of exactly N frames ends on the Nth frame despite rounding.
    constexpr double kEps = 1e-9;
    for (auto& [id, v] : voices_) {
        if (v.paused) continue;
        // A negative pitch counts as 0, so a clip stands still and never runs backwards.
        const double step = seconds * std::max(0.f, v.pitch);
        if (v.playing) {
            v.position += step;
            // A looping clip keeps its overshoot: with length 1, position 0.9 and a step of 0.25
            // it reaches 1.15 and goes on from 0.15.
            if (v.position >= v.length - kEps) {
                if (v.loop && v.length > 0) {
                    while (v.position >= v.length - kEps) v.position -= v.length;
                    // The tolerance can wrap a clip just short of its end, which leaves a tiny
                    // negative position.
                    v.position = std::max(0.0, v.position);
                } else {
                    v.playing = false;
                    v.position = 0;
                }
            }
        }
        for (auto& s : v.shots) s.position += step;
        std::erase_if(v.shots, [](const Shot& s) { return s.position >= s.length - kEps; });
    }
}

}  // namespace engine
