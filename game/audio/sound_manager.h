#pragma once
// The way in to the game's sound: SoundManager::Instance(scene).PlaySFX("April 12-Cricket Sfx-Button click 1").
// The manager is made on first use as a new object "SoundManagerImplementation" in the scene asked for, and
// made again when the last one was destroyed (or belongs to another scene).
#include "engine/scene/ref.h"
#include "game/audio/sound_manager_implementation.h"

namespace engine {
class Scene;
}

namespace game {

class SoundManager {
public:
    /// The scene's manager, created on first use.
    static SoundManagerImplementation& Instance(engine::Scene& scene);
    /// The same for a caller's scene.
    static SoundManagerImplementation& Instance(const engine::Component& caller);
    /// The live manager, or nullptr when none exists.
    static SoundManagerImplementation* current() { return mInstance.get(); }

private:
    static engine::Ref<SoundManagerImplementation> mInstance;
};

/// Routes sound to the loudspeaker on platforms that need it; nothing to do on the platforms the game runs on.
struct iPhoneSpeaker {
    static void ForceToSpeaker() {}
};

}  // namespace game
