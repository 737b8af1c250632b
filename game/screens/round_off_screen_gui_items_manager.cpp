/*
 * Writes the round's result into the banner at start and again in every lateUpdate, so a result
 * that changes while the banner is up is picked up.
 */
#include "game/screens/round_off_screen_gui_items_manager.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(RoundOffScreenGUIItemsManager);

void RoundOffScreenGUIItemsManager::start() {
    Init();
    sGameManager = matchController();
    if (!RoundCompletionText) RoundCompletionText = object().find("RoundCompletionText");
    showResult();
}

void RoundOffScreenGUIItemsManager::lateUpdate() { showResult(); }

void RoundOffScreenGUIItemsManager::showResult() {
    const GameManager* gm = sGameManager.get();
    // A true answer from BoolLevelAchievedChecked selects the failed text. Without a match
    // controller the banner says failed as well.
    const bool failed = !gm || gm->BoolLevelAchievedChecked();
    setScreenText(RoundCompletionText.get(), failed ? "ROUND FAILED" : "ROUND SUCCESSFULLY COMPLETED");
}

void RoundOffScreenGUIItemsManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = interfaceController()) gui->EnableInput();
}

}  // namespace game
