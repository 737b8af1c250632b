/*
 * Passes sound requests on to an effect player and a music player found by object name. Both are
 * looked up on waking and again by a request that finds its reference empty, so requests go
 * through effects() and music() rather than the fields. When one player is still not found, the
 * other gets its call all the same.
 */
#include "game/audio/sound_manager_implementation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_COMPONENT(SoundManagerImplementation);

void SoundManagerImplementation::fields(engine::Fields& f) {
    f("mSoundFXPlayer", mSoundFXPlayer);
    f("mBGMusicPlayer", mBGMusicPlayer);
}

void SoundManagerImplementation::findPlayers() {
    // Fills only an empty reference, so a player already set through the fields is kept.
    if (!mSoundFXPlayer)
        if (auto* o = scene().find("SoundFXBox")) mSoundFXPlayer = o->getComponent<SoundPlayer>();
    if (!mBGMusicPlayer)
        if (auto* o = scene().find("MusicBox")) mBGMusicPlayer = o->getComponent<MusicPlayer>();
}

void SoundManagerImplementation::awake() { findPlayers(); }

void SoundManagerImplementation::onDestroy() {
    // The call-back runs from a local, so it stays whole even if it reassigns the member.
    if (auto cb = std::move(_DestroyCallBack)) cb();
}

SoundPlayer* SoundManagerImplementation::effects() {
    // The search repeats on each call while the reference is empty; the result can still be null,
    // so callers must check it.
    if (!mSoundFXPlayer) findPlayers();
    return mSoundFXPlayer.get();
}

MusicPlayer* SoundManagerImplementation::music() {
    if (!mBGMusicPlayer) findPlayers();
    return mBGMusicPlayer.get();
}

void SoundManagerImplementation::PlaySFX(const std::string& pString) {
    if (auto* p = effects()) p->PlaySound(pString);
}

void SoundManagerImplementation::PlayBGMusic(const std::string& pString) {
    if (auto* p = music()) p->PlaySound(pString);
}

void SoundManagerImplementation::OnPause() {
    if (auto* p = effects()) p->Pause();
    if (auto* p = music()) p->Pause();
}

void SoundManagerImplementation::OnResume() {
    if (auto* p = effects()) p->Resume();
    if (auto* p = music()) p->Resume();
}

void SoundManagerImplementation::OnStop() {
    if (auto* p = effects()) p->Stop();
    if (auto* p = music()) p->Stop();
}

void SoundManagerImplementation::OnSlowDown(bool pState) {
    if (auto* p = effects()) p->OnSlowDown(pState);
    if (auto* p = music()) p->OnSlowDown(pState);
}

void SoundManagerImplementation::GamePaused() {
    if (auto* p = effects()) p->GamePaused();
    if (auto* p = music()) p->GamePaused();
}

void SoundManagerImplementation::GameResumed() {
    if (auto* p = effects()) p->GameResumed();
    if (auto* p = music()) p->GameResumed();
}

}  // namespace game
