#include "game/audio/sound_manager.h"

#include "engine/scene/scene.h"

namespace game {

engine::Ref<SoundManagerImplementation> SoundManager::mInstance;

SoundManagerImplementation& SoundManager::Instance(engine::Scene& scene) {
    if (SoundManagerImplementation* live = mInstance.get(); live && &live->scene() == &scene) return *live;
    engine::SceneObject& holder = scene.createObject("SoundManagerImplementation");
    auto& impl = holder.addComponent<SoundManagerImplementation>();
    mInstance = &impl;
    // Forget the manager when it goes, unless a newer one has taken its place meanwhile.
    impl._DestroyCallBack = [self = &impl] {
        if (!mInstance || mInstance.get() == self) mInstance.reset();
    };
    return impl;
}

SoundManagerImplementation& SoundManager::Instance(const engine::Component& caller) { return Instance(caller.scene()); }

}  // namespace game
