#pragma once
// The game's first loading screen, on the loading scene: the cover art while the host starts its services.
// On the first launch ever it waits 0.35 s, later 3 s; then the game scene opens (handed to the scene's
// LoadingHandler when there is one, so the game opens once, when the bar is full).
#include "game/gui/gui_items_manager.h"

namespace game {

class LoadingScreenManager : public GUIItemsManager {
public:
    static constexpr float kFirstLaunchDelay = 0.35f;
    static constexpr float kLaunchDelay = 3.f;

    float mLoadDelay = kLaunchDelay;

    void start() override;
    void LoadNextLevel();
};

}  // namespace game
