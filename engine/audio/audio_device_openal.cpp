/*
 * Plays sound through OpenAL: a voice has one lasting source for its main clip, and each one-shot
 * gets a source of its own that is deleted once it has stopped. Clips are decoded whole into
 * buffers shared by name, except .ogg music, which is decoded piece by piece into a small queue
 * that service() refills at the end of each frame. OpenAL calls act on the context that open()
 * makes current. OpenAL will not delete a buffer that a source still holds, so teardown frees or
 * empties the sources first.
 */
#include "engine/audio/audio_device_openal.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/app/log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {
// Four buffers of 11025 frames hold 44100 frames, one second at 44.1 kHz. A frame that takes
// longer than what is queued lets the music run dry until pump() restarts it.
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 11025;  // a quarter of a second at 44.1 kHz per buffer
// A device has a limited number of sources; the cap keeps one voice from taking them all.
constexpr std::size_t kMaxShotsPerVoice = 24;

// Knows mono and stereo only; the callers keep the channel count to 1 or 2.
ALenum formatFor(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

// Returns 0 when the device gives no further source, and callers take 0 as failure.
ALuint newSource() {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not positional
    alSource3f(s, AL_POSITION, 0, 0, 0);
    return s;
}

ALint sourceState(ALuint s) {
    ALint state = AL_STOPPED;
    if (s) alGetSourcei(s, AL_SOURCE_STATE, &state);
    return state;
}

// OpenAL accepts only a pitch above zero, so 0 becomes 0.01 and the sound nearly stands still.
float alPitch(float pitch) { return std::clamp(pitch, 0.01f, 8.f); }
}  // namespace

/// A music clip decoded a little ahead of the source.
struct Stream {
    stb_vorbis* vorbis = nullptr;
    int channels = 0, rate = 0;
    ALuint buffers[kStreamBuffers] = {};
    // The last buffer of a tune can be shorter than kStreamFrames, so the real count is kept for
    // time().
    std::unordered_map<ALuint, long> framesIn;  // frames held by each queued buffer
    long framesDone = 0;                        // frames of buffers already played
    long totalFrames = 0;
    // The decoder has no more to give; buffers already queued may still be sounding.
    bool eof = false;
    std::vector<short> scratch;

    // The source must have let go of the buffers by now, which is why stopMain() clears it before
    // resetting the stream.
    ~Stream() {
        if (vorbis) stb_vorbis_close(vorbis);
        alDeleteBuffers(kStreamBuffers, buffers);
    }
};

struct Shot {
    ALuint source = 0;
    // Kept so that setVolume() can work out the gain again while the one-shot plays.
    float scale = 1;
};

struct VoiceAL {
    ALuint source = 0;
    std::string clip;
    double length = 0;
    // Null when the main clip plays from a whole buffer. A tune that has ended keeps its stream
    // until the next play or stop.
    std::unique_ptr<Stream> stream;
    bool streamWanted = false;  // the stream should be sounding (it may underrun for a moment)
    std::vector<Shot> shots;
    float volume = 1, pitch = 1;
    bool loop = false, mute = false, paused = false;

    float gain(float scale = 1) const { return mute ? 0.f : volume * scale; }
};

struct AudioDeviceOpenAL::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string name;
    std::unordered_map<std::string, ALuint> buffers;  // by clip name; 0: could not be decoded
    std::unordered_map<Voice, VoiceAL> voices;
    Voice next = 1;

    VoiceAL* voice(Voice id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }
    ALuint bufferFor(const AudioClip& clip);
    bool fill(Stream& s, ALuint buffer, bool loop);
    void startStream(VoiceAL& v, const AudioClip& clip);
    void stopMain(VoiceAL& v);
    void pump(VoiceAL& v);
};

// The first result under a name serves later requests for it, failures included, so a broken file
// is decoded and logged once. A clip without a file gives 0 with no log line.
ALuint AudioDeviceOpenAL::Impl::bufferFor(const AudioClip& clip) {
    if (auto it = buffers.find(clip.name); it != buffers.end()) return it->second;
    ALuint buffer = 0;
    if (!clip.file.empty()) {
        PcmData pcm;
        std::string error;
        if (decodeAudioFile(clip.file, pcm, error) && pcm.channels >= 1 && pcm.channels <= 2) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, formatFor(pcm.channels), pcm.samples.data(),
                         static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
                error = "the device refused the samples";
            }
        } else if (error.empty()) {
            // The decoder left no reason, so the file was read but its channel count was refused.
            error = std::to_string(pcm.channels) + " channels (mono or stereo expected)";
        }
        if (!buffer) logLine("audio: cannot decode the clip \"" + clip.name + "\": " + error);
    }
    buffers[clip.name] = buffer;
    return buffer;
}

// Decodes up to kStreamFrames frames into one buffer; false means nothing was left and the buffer
// was not touched. A looping tune is rewound inside the buffer, so the seam has no gap: with 4000
// frames left, the other 7025 come from the start.
bool AudioDeviceOpenAL::Impl::fill(Stream& s, ALuint buffer, bool loop) {
    s.scratch.resize(static_cast<std::size_t>(kStreamFrames) * s.channels);
    int got = 0;
    bool wrapped = false;
    while (got < kStreamFrames) {
        // The size argument counts shorts over all channels, while the result counts frames, so
        // only the former is multiplied by the channels.
        const int n = stb_vorbis_get_samples_short_interleaved(s.vorbis, s.channels, s.scratch.data() + got * s.channels,
                                                               (kStreamFrames - got) * s.channels);
        if (n > 0) {
            got += n;
            continue;
        }
        // If a rewind made before any frame arrived still yields nothing, the second pass ends
        // here instead of looping forever.
        if (!loop || wrapped || !stb_vorbis_seek_start(s.vorbis)) {
            s.eof = true;
            break;
        }
        wrapped = got == 0;  // an empty file must not spin
    }
    if (got == 0) return false;
    alBufferData(buffer, formatFor(s.channels), s.scratch.data(), got * s.channels * static_cast<int>(sizeof(short)),
                 s.rate);
    s.framesIn[buffer] = got;
    return true;
}

// The order matters: a source must be stopped before its buffer can be cleared, and cleared before
// the stream deletes its buffers. It also works on an idle voice, and it leaves the one-shots
// alone.
void AudioDeviceOpenAL::Impl::stopMain(VoiceAL& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also drops any queued stream buffers
    v.stream.reset();
    v.streamWanted = false;
}

// Expects a source that stopMain() has already emptied. If the file does not open, the voice is
// left without a stream and stays silent.
void AudioDeviceOpenAL::Impl::startStream(VoiceAL& v, const AudioClip& clip) {
    int err = 0;
    stb_vorbis* vb = stb_vorbis_open_filename(clip.file.string().c_str(), &err, nullptr);
    if (!vb) {
        logLine("audio: cannot stream the clip \"" + clip.name + "\" (error " + std::to_string(err) + ")");
        return;
    }
    auto s = std::make_unique<Stream>();
    s->vorbis = vb;
    const stb_vorbis_info info = stb_vorbis_get_info(vb);
    // Asks the decoder for two channels at most, as formatFor() has nothing wider.
    s->channels = std::min(info.channels, 2);
    s->rate = static_cast<int>(info.sample_rate);
    s->totalFrames = static_cast<long>(stb_vorbis_stream_length_in_samples(vb));
    alGenBuffers(kStreamBuffers, s->buffers);
    // A looping source never reports its buffers as processed, so pump() would have nothing to
    // refill.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);  // looping is done by the decoder
    // A short tune may fill fewer than four buffers; the rest stay out of the queue and are
    // deleted with the stream.
    for (ALuint b : s->buffers)
        if (fill(*s, b, v.loop)) alSourceQueueBuffers(v.source, 1, &b);
    v.stream = std::move(s);
    v.streamWanted = true;
    alSourcePlay(v.source);
}

// Takes back the buffers that have been played, refills them and queues them again. After the end
// of the file they are not refilled, so the queue shrinks to 0, and that marks the end of the
// tune. The voice must have a stream.
void AudioDeviceOpenAL::Impl::pump(VoiceAL& v) {
    Stream& s = *v.stream;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        // The source's own offset no longer covers a buffer once it is unqueued, so its frames
        // move into framesDone.
        s.framesDone += s.framesIn[b];
        if (!s.eof && fill(s, b, v.loop)) alSourceQueueBuffers(v.source, 1, &b);
    }
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0) {
        v.streamWanted = false;  // the tune has ended
        return;
    }
    // A source that used up its queue before the refill stops by itself and needs a new play call.
    // A paused voice is left alone, or it would start sounding again.
    if (!v.paused && sourceState(v.source) == AL_STOPPED) alSourcePlay(v.source);  // recover from an underrun
}

// ---- the device ----

AudioDeviceOpenAL::AudioDeviceOpenAL(EngineContext& context) : AudioDevice(context), impl_(std::make_unique<Impl>()) {}

// Returns nullptr with the reason in `why`, after giving back whatever had been opened.
std::unique_ptr<AudioDeviceOpenAL> AudioDeviceOpenAL::open(EngineContext& context, std::string& why) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // The library tries the JACK server first, and loading JACK's client (with its database library) costs a
    // couple of MiB of memory even where no JACK server runs; a game plays through the desktop's sound server.
    // A player who sets ALSOFT_DRIVERS keeps their own choice.
    setenv("ALSOFT_DRIVERS", "-jack", 0);
#endif
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no output device opens";
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(device, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(device);
        why = "the output device gives no context";
        return nullptr;
    }
    std::unique_ptr<AudioDeviceOpenAL> out(new AudioDeviceOpenAL(context));
    out->impl_->device = device;
    out->impl_->context = ctx;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    out->impl_->name = name ? name : "";
    logLine("audio: playing through " + out->impl_->name);
    return out;
}

// Goes from users to used: sources first, then the shared buffers, then the context, then the
// device. The context is released as current before it is destroyed, since OpenAL does not destroy
// a current one.
AudioDeviceOpenAL::~AudioDeviceOpenAL() {
    for (auto& [id, v] : impl_->voices) {
        for (auto& s : v.shots) alDeleteSources(1, &s.source);
        impl_->stopMain(v);
        alDeleteSources(1, &v.source);
    }
    impl_->voices.clear();
    for (auto& [name, b] : impl_->buffers)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (impl_->context) alcDestroyContext(impl_->context);
    if (impl_->device) alcCloseDevice(impl_->device);
}

const std::string& AudioDeviceOpenAL::deviceName() const { return impl_->name; }

// Returns 0, which is no voice, when no source is available; the other calls find nothing under 0
// and do nothing.
AudioDevice::Voice AudioDeviceOpenAL::createVoice() {
    ALuint source = newSource();
    if (!source) return 0;
    const Voice id = impl_->next++;
    impl_->voices[id].source = source;
    return id;
}

void AudioDeviceOpenAL::destroyVoice(Voice id) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    for (auto& s : v->shots) alDeleteSources(1, &s.source);
    impl_->stopMain(*v);
    alDeleteSources(1, &v->source);
    impl_->voices.erase(id);
}

// One-shots play on beside the new clip. The play is counted before anything is decoded, so a clip
// that cannot be heard still counts.
void AudioDeviceOpenAL::play(Voice id, const AudioClip& clip) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    impl_->stopMain(*v);
    v->clip = clip.name;
    v->length = clip.length;
    v->paused = false;
    countPlay(clip.name);
    // Only music named exactly ".ogg" streams; other music is decoded whole like a sound.
    if (clip.music && !clip.file.empty() && clip.file.extension() == ".ogg") {
        impl_->startStream(*v, clip);
        return;
    }
    if (ALuint b = impl_->bufferFor(clip)) {
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(b));
        // Set on each play, because an earlier stream may have switched looping off on this
        // source.
        alSourcei(v->source, AL_LOOPING, v->loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(v->source);
    }
}

// Uses the same test as play(); if the two differed, preloading could decode a whole tune that
// play() then streams.
void AudioDeviceOpenAL::prepare(const AudioClip& clip) {
    // Music streams from its file as it plays; everything else is decoded into a buffer now.
    if (clip.music && !clip.file.empty() && clip.file.extension() == ".ogg") return;
    impl_->bufferFor(clip);
}

void AudioDeviceOpenAL::playOneShot(Voice id, const AudioClip& clip, float volumeScale) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    countPlay(clip.name);
    const ALuint b = impl_->bufferFor(clip);
    if (!b) return;
    // New one-shots go to the back, so the front is the one started first. Deleting its source
    // also silences it.
    if (v->shots.size() >= kMaxShotsPerVoice) {  // the oldest gives way
        alDeleteSources(1, &v->shots.front().source);
        v->shots.erase(v->shots.begin());
    }
    const ALuint s = newSource();
    if (!s) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b));
    alSourcef(s, AL_GAIN, v->gain(volumeScale));
    alSourcef(s, AL_PITCH, alPitch(v->pitch));
    alSourcePlay(s);
    // Pausing a source that has not started does nothing, so the one-shot is started and then
    // paused; unPause() can then resume it.
    if (v->paused) alSourcePause(s);
    v->shots.push_back({s, volumeScale});
}

void AudioDeviceOpenAL::stop(Voice id) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    for (auto& s : v->shots) alDeleteSources(1, &s.source);
    v->shots.clear();
    impl_->stopMain(*v);
    v->paused = false;
}

// The flag is set even when nothing sounds, so that pump() does not restart the stream and new
// one-shots begin paused.
void AudioDeviceOpenAL::pause(Voice id) {
    VoiceAL* v = impl_->voice(id);
    if (!v || v->paused) return;
    v->paused = true;
    if (sourceState(v->source) == AL_PLAYING) alSourcePause(v->source);
    for (auto& s : v->shots) alSourcePause(s.source);
}

void AudioDeviceOpenAL::unPause(Voice id) {
    VoiceAL* v = impl_->voice(id);
    if (!v || !v->paused) return;
    v->paused = false;
    // Only a paused source is resumed; playing a stopped one would start it again from the
    // beginning.
    if (sourceState(v->source) == AL_PAUSED) alSourcePlay(v->source);
    for (auto& s : v->shots)
        if (sourceState(s.source) == AL_PAUSED) alSourcePlay(s.source);
}

// A muted voice stores the volume but keeps a gain of 0. Otherwise a one-shot's scale multiplies
// it: volume 0.5 with scale 0.4 gives 0.2.
void AudioDeviceOpenAL::setVolume(Voice id, float volume) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    v->volume = volume;
    alSourcef(v->source, AL_GAIN, v->gain());
    for (auto& s : v->shots) alSourcef(s.source, AL_GAIN, v->gain(s.scale));
}

void AudioDeviceOpenAL::setPitch(Voice id, float pitch) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    v->pitch = pitch;
    alSourcef(v->source, AL_PITCH, alPitch(pitch));
    for (auto& s : v->shots) alSourcef(s.source, AL_PITCH, alPitch(pitch));
}

void AudioDeviceOpenAL::setLoop(Voice id, bool loop) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    v->loop = loop;
    // A stream keeps OpenAL's looping off; fill() is given the flag at each refill instead, so
    // buffers already queued are not changed.
    if (!v->stream) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDeviceOpenAL::setMute(Voice id, bool mute) {
    VoiceAL* v = impl_->voice(id);
    if (!v) return;
    v->mute = mute;
    // Setting the stored volume again updates the gain of the main source and the one-shots.
    setVolume(id, v->volume);
}

bool AudioDeviceOpenAL::isPlaying(Voice id) const {
    VoiceAL* v = impl_->voice(id);
    if (!v || v->paused) return false;
    // The source's own state would report a short underrun as the end of the tune.
    if (v->stream) return v->streamWanted;
    return sourceState(v->source) == AL_PLAYING;
}

double AudioDeviceOpenAL::time(Voice id) const {
    VoiceAL* v = impl_->voice(id);
    if (!v) return 0;
    if (v->stream) {
        ALint offset = 0;
        alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
        const Stream& s = *v->stream;
        // Frames of unqueued buffers plus the offset into the current queue. The total keeps
        // growing over loops, so it is wrapped by the tune's length: 120000 frames of a
        // 100000-frame tune are 20000, about 0.45 seconds at 44100 Hz.
        const long frames = s.framesDone + offset;
        return s.rate > 0 ? static_cast<double>(s.totalFrames > 0 ? frames % s.totalFrames : frames) / s.rate : 0;
    }
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// OpenAL refuses a negative gain, so it is raised to 0.
void AudioDeviceOpenAL::setListenerVolume(float volume) { alListenerf(AL_GAIN, std::max(0.f, volume)); }

// Refills streams and returns the sources of finished one-shots to the device. A paused one-shot
// is not AL_STOPPED, so it is kept.
void AudioDeviceOpenAL::service() {
    for (auto& [id, v] : impl_->voices) {
        if (v.stream && v.streamWanted) impl_->pump(v);
        std::erase_if(v.shots, [](const Shot& s) {
            if (sourceState(s.source) != AL_STOPPED) return false;
            alDeleteSources(1, &s.source);
            return true;
        });
    }
}

}  // namespace engine
