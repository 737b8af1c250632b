#pragma once
// The round-end banner ("RoundFinishedPopup", in its own slot): "ROUND FAILED" or "ROUND SUCCESSFULLY
// COMPLETED" while the round's last score pop-ups play. The main slot's input comes back when it has left.
// The text follows the round's result while it shows: the last ball of a round lost on balls can still win it.
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;

class RoundOffScreenGUIItemsManager : public GUIItemsManager {
public:
    engine::Ref<GameManager> sGameManager;
    engine::Ref<engine::SceneObject> RoundCompletionText;

    void start() override;
    void lateUpdate() override;
    void OnExitAnimationCompleted() override;

private:
    void showResult();
};

}  // namespace game
