#pragma once
// The screen slots of a scene that have shown a screen, so the screen in front is found without walking the
// whole scene each frame (the autoplay and the screen tour ask for it every frame).
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_system.h"

namespace game {

class ScreenManager;

class ShowingScreens : public engine::SceneSystem {
public:
    using engine::SceneSystem::SceneSystem;

    /// Listed once; slots that are gone drop out of the list by themselves.
    void add(ScreenManager& slot);
    /// The listed slots that still live (the list is pruned of dead ones first).
    const std::vector<engine::Ref<ScreenManager>>& slots();

private:
    std::vector<engine::Ref<ScreenManager>> slots_;
};

}  // namespace game
