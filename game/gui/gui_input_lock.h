#pragma once
// Input is switched off while screens animate: each owner (a screen slot in transition) holds the lock, and the
// last release switches input back on. An owner that is destroyed releases what it held.
#include <vector>

#include "engine/scene/scene_system.h"

namespace game {

class GuiInputLock : public engine::SceneSystem {
public:
    using engine::SceneSystem::SceneSystem;
    ~GuiInputLock() override;

    /// Switches input off on the first hold; holding twice counts once.
    void hold(const void* owner);
    /// Switches input on when the last owner lets go.
    void release(const void* owner);
    bool held() const { return !owners_.empty(); }
    bool heldBy(const void* owner) const;

private:
    std::vector<const void*> owners_;
};

}  // namespace game
