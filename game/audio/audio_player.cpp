/*
 * Plays named clips through one audio source on the player's own object and keeps volume and mute
 * in the store. Awake makes sure the source exists; the first enable reads the settings, applies
 * them and preloads the clips. Later changes go through SetMute and setVolume, which update the
 * field, the source and the store together. PlaySound looks among the known names first and
 * otherwise tries to add the clip on demand.
 */
#include "game/audio/audio_player.h"

#include <cmath>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/store.h"

namespace game {

void AudioPlayer::commonFields(engine::Fields& f, const char* clipArrayName) {
    f(clipArrayName, clips());
    f("_ClipNames", _ClipNames);
    f("_Volume", _Volume);
    f("_Mute", _Mute);
    f("_StorageName", _StorageName);
    f("_MuteName", _MuteName);
    f("mbSlowDown", mbSlowDown);
}

engine::AudioSource* AudioPlayer::source() const { return getComponent<engine::AudioSource>(); }

void AudioPlayer::awake() {
    // Each player drives one audio source on its own object.
    if (!source()) object().addComponent<engine::AudioSource>().setPlayOnAwake(false);
}

void AudioPlayer::onEnable() {
    // Set-up happens once; enabling the player again keeps the current volume, mute and clips
    // added since.
    if (setUp_) return;
    setUp_ = true;
    setUpFromStore();
}

void AudioPlayer::setUpFromStore() {
    engine::Store* store = context().store;
    _Volume = 1.f;
    if (store && !_StorageName.empty()) {
        if (!store->hasKey(_StorageName)) {
            // A missing key is written with its default, so the store holds an entry from the
            // first run on.
            store->setFloat(_StorageName, 1.f);
        } else {
            const float v = store->getFloat(_StorageName, NAN);
            if (std::isnan(v) || v < 0.f || v > 1.f) {
                // NaN reads as 1, -0.2 as 0 and 3 as 1. The stored value itself is left as it is.
                _Volume = std::isnan(v) ? 1.f : (v < 0.f ? 0.f : 1.f);
                engine::logLine("sound: \"" + _StorageName + "\" does not hold a volume from 0 to 1; read as " +
                                std::to_string(_Volume));
            } else {
                _Volume = v;
            }
        }
    }
    _Mute = false;
    if (store && !_MuteName.empty()) {
        if (!store->hasKey(_MuteName)) {
            store->setInt(_MuteName, 0);
        } else {
            const int m = store->getInt(_MuteName, 0);
            if (m != 0 && m != 1)
                engine::logLine("sound: \"" + _MuteName + "\" holds " + std::to_string(m) + ", expected 0 or 1; read as " +
                                (m > 0 ? "1" : "0"));
            // Any positive number counts as muted: 2 mutes, -1 does not.
            _Mute = m > 0;
        }
    }
    applyVolume();
    _ClipNames = clips();
    // The clips given with the scene are read (and decoded) as the scene loads, not on their first play.
    if (auto* device = engine::AudioDevice::find(context()))
        for (const std::string& name : _ClipNames) device->preload(name);
}

void AudioPlayer::applyVolume() {
    // Muting sends 0 to the source but keeps _Volume, so unmuting brings the old level back.
    if (auto* s = source()) s->setVolume(_Mute ? 0.f : _Volume);
}

void AudioPlayer::PlaySound(const std::string& fileName) {
    if (fileName.empty()) return;
    for (auto it = _ClipNames.rbegin(); it != _ClipNames.rend(); ++it)
        if (*it == fileName) {
            playAssigned(*it);
            return;
        }
    AddNewClipAndPlayIfPossible(fileName, true);
}

bool AudioPlayer::clipExists(const std::string& name) const {
    // With an audio device its answer is final; without one the asset library is asked, under the
    // player's own kind and then the other.
    if (auto* device = engine::AudioDevice::find(context())) return device->clip(name) != nullptr;
    const engine::AssetLibrary* assets = context().assets;
    if (!assets) return false;
    const engine::AssetKind other =
        clipKind() == engine::AssetKind::Music ? engine::AssetKind::Sound : engine::AssetKind::Music;
    return assets->hasContent(clipKind(), name) || assets->hasContent(other, name);
}

bool AudioPlayer::AddNewClipAndPlayIfPossible(const std::string& pClipName, bool /*pPlay*/) {
    if (pClipName.empty() || !clipExists(pClipName)) return false;
    // Both lists get the name, so the next PlaySound finds it in _ClipNames and does not add it
    // again.
    clips().push_back(pClipName);
    _ClipNames.push_back(pClipName);
    ++onDemandLoads_;
    playLoaded(pClipName);
    return true;
}

void AudioPlayer::SetMute(bool pStatus) {
    _Mute = pStatus;
    if (context().store && !_MuteName.empty()) context().store->setInt(_MuteName, pStatus ? 1 : 0);
    applyVolume();
}

void AudioPlayer::setVolume(float v) {
    // NaN keeps the present volume; anything else is clamped to 0..1 before it is applied and
    // stored.
    _Volume = std::isnan(v) ? _Volume : (v < 0.f ? 0.f : (v > 1.f ? 1.f : v));
    applyVolume();
    if (context().store && !_StorageName.empty()) context().store->setFloat(_StorageName, _Volume);
}

void AudioPlayer::Pause() {
    if (auto* s = source()) s->pause();
}
void AudioPlayer::Resume() {
    if (auto* s = source()) s->unPause();
}
void AudioPlayer::Stop() {
    if (auto* s = source()) s->stop();
}

void AudioPlayer::OnSlowDown(bool pState) {
    mbSlowDown = pState;
    if (auto* s = source()) s->setPitch(pState ? 0.5f : 1.f);
}
void AudioPlayer::GamePaused() {
    // Leaves mbSlowDown alone, so GameResumed can go back to half pitch if slow motion was on.
    if (auto* s = source()) s->setPitch(1.f);
}
void AudioPlayer::GameResumed() {
    if (auto* s = source()) s->setPitch(mbSlowDown ? 0.5f : 1.f);
}

}  // namespace game
