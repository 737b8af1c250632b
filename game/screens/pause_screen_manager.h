#pragma once
// "PauseScreen", shown in its own slot over the HUD while the match is paused: the objective, the coins,
// and Resume, Restart and Quit. The back key resumes.
#include "engine/scene/ref.h"
#include "game/core/match_types.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class PauseScreenManager : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> _CoinText;
    engine::Ref<GUIHandler> sGUIHandler;
    engine::Ref<GameManager> _sGameManager;
    bool mbAds = false;

    void awake() override;
    void start() override;
    void OnBackButton() override;
    void OnExitAnimationCompleted() override;

private:
    void leave(eGameStates state, bool cover);
    bool mbLeaving = false;
};

}  // namespace game
