/*
 * Registers itself as the shared instance on start and copies its loading cover on request, so
 * callers must expect an empty _mInstance before that.
 */
#include "game/effects/bg_destroy_script.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace game {

ENGINE_COMPONENT(BGDestroyScript);

engine::Ref<BGDestroyScript> BGDestroyScript::_mInstance;

void BGDestroyScript::fields(engine::Fields& f) { f("mLoadingCover", mLoadingCover); }

void BGDestroyScript::start() { _mInstance = this; }

void BGDestroyScript::onDestroy() {
    // Another instance may have registered since, and its registration must survive this one's
    // removal.
    if (_mInstance.get() == this) _mInstance = nullptr;
}

engine::SceneObject* BGDestroyScript::ShowLoadingBG() {
    if (mLoadingCover.empty()) return nullptr;
    return &scene().instantiate(mLoadingCover);
}

}  // namespace game
