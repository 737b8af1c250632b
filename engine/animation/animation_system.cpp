/*
 * Advances the enabled animations, held as raw pointers, and hands out clips by name. A removal
 * only nulls its slot, so the indices of a walk in progress stay good, and animate() squeezes the
 * nulls out after the walk. clip() remembers found and failed names in separate containers, so a
 * known result, good or bad, is answered without touching the assets.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"

namespace engine {

void AnimationSystem::animate() {
    const double dt = scene().context().time.delta();
    // Index loop: event handlers may enable (append) or disable (hole) animations while we walk.
    const std::size_t n = list_.size();
    // `n` is taken beforehand, so an animation added by a handler first moves in the next frame.
    for (std::size_t i = 0; i < n; ++i)
        if (Animation* a = list_[i]) a->advance(dt);
    if (holes_) {
        std::erase(list_, nullptr);
        holes_ = false;
    }
}

void AnimationSystem::add(Animation& a) {
    if (std::find(list_.begin(), list_.end(), &a) == list_.end()) list_.push_back(&a);
}

void AnimationSystem::remove(Animation& a) {
    auto it = std::find(list_.begin(), list_.end(), &a);
    if (it == list_.end()) return;
    *it = nullptr;
    holes_ = true;
}

std::size_t AnimationSystem::count() const {
    return static_cast<std::size_t>(std::count_if(list_.begin(), list_.end(), [](Animation* a) { return a != nullptr; }));
}

std::shared_ptr<const AnimationClip> AnimationSystem::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (failed_.count(name)) return nullptr;
    const AssetLibrary* assets = scene().context().assets;
    try {
        if (!assets || !assets->hasJsonAsset("clips", name)) {
            // Having no asset library at all counts as a missing clip too, and the name is not
            // tried again later.
            failed_.insert(name);
            logLine("Animation: no clip file \"" + name + "\" (clips/" + name + ".json)");
            return nullptr;
        }
        auto c = AnimationClip::fromJson(assets->jsonAsset("clips", name), name,
                                         assets->jsonAssetPath("clips", name).string());
        clips_.emplace(name, c);
        return c;
    } catch (const LoadError& e) {
        failed_.insert(name);
        logLine(std::string("Animation: broken clip: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
