#include "engine/audio/audio_device.h"

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/app/runtime.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_device_null.h"
#include "engine/audio/audio_device_openal.h"

namespace engine {

AudioDevice::AudioDevice(EngineContext& context) : context_(context) {}
AudioDevice::~AudioDevice() = default;

AudioDevice* AudioDevice::find(const EngineContext& context) { return context.service<AudioDevice>(); }

AudioDevice& AudioDevice::install(Runtime& runtime, bool headless) {
    if (AudioDevice* existing = find(runtime.context())) return *existing;
    std::unique_ptr<AudioDevice> device;
    if (!headless) {
        std::string why;
        device = AudioDeviceOpenAL::open(runtime.context(), why);
        if (!device) logLine("audio: no sound device (" + why + "), sounds are recorded but not heard");
    }
    if (!device) device = std::make_unique<AudioDeviceNull>(runtime.context());
    AudioDevice& ref = *device;
    runtime.addService(std::move(device));
    return ref;
}

std::shared_ptr<const AudioClip> AudioDevice::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> found;
    if (context_.assets && !name.empty()) {
        for (AssetKind kind : {AssetKind::Sound, AssetKind::Music}) {
            auto path = context_.assets->contentPath(kind, name);
            if (path.empty()) continue;
            found = std::make_shared<AudioClip>();
            found->name = name;
            found->file = path;
            // Sound names also find tunes; a clip is music when it lives among the music.
            found->music = kind == AssetKind::Music || path.parent_path().filename() == "music";
            std::string error;
            if (!readAudioInfo(path, *found, error)) {
                logLine("audio: cannot read the clip \"" + name + "\" (" + path.string() + "): " + error);
                found.reset();
            }
            break;
        }
    }
    if (!found) logLine("audio: no clip named \"" + name + "\" in the sounds or the music");
    clips_[name] = found;
    if (found) playCounts_.try_emplace(name, 0);  // its first play then adds no entry
    return found;
}

void AudioDevice::preload(const std::string& name) {
    if (auto c = clip(name)) prepare(*c);
}

void AudioDevice::addClip(AudioClip c) {
    const std::string name = c.name;
    clips_[name] = std::make_shared<AudioClip>(std::move(c));
}

void AudioDevice::countPlay(const std::string& clipName) {
    const int n = ++playCounts_[clipName];
    // The report keeps one compact object of counts per clip, current whenever the run ends: only the count
    // that changed is written (a clip's first play adds its entry).
    if (!context_.report) return;
    nlohmann::json& sounds = context_.report->extra()["sounds"];
    if (!sounds.is_object()) sounds = nlohmann::json::object();
    // (operator[] would copy the name to look it up.)
    if (auto it = sounds.find(clipName); it != sounds.end()) *it = n;
    else sounds[clipName] = n;
}

void AudioDevice::beginFrame(Scene&) { advance(context_.time.unscaledDelta()); }

void AudioDevice::endFrame() {
    service();
}

}  // namespace engine
