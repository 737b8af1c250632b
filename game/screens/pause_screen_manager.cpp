/*
 * Offers the three ways out of a paused match and sends the chosen one to the match controller as
 * a new game state. The buttons and the back key all go through leave(), which accepts one answer
 * and only in the paused state. An ad request goes out in awake, before start sets up the texts
 * and handlers.
 */
#include "game/screens/pause_screen_manager.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(PauseScreenManager);

void PauseScreenManager::awake() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_FullScreen_Ads, "2");
}

void PauseScreenManager::start() {
    Init();
    sGUIHandler = interfaceController();
    _sGameManager = matchController();
    if (!_CoinText) _CoinText = object().find("CoinText");
    GUIHandler* gui = sGUIHandler.get();
    if (gui) {
        gui->addCoinTextsObjects(_CoinText.get());
        setScreenText(screenTextNamed(object(), "ObjectiveText"), gui->getObjectiveInPauseScreen());
    }
    onTap("ResumeButton", [this] { leave(eGameStates::GameResume, false); });
    onTap("RestartButton", [this] { leave(eGameStates::GameReplay, true); });
    onTap("QuitButton", [this] { leave(eGameStates::GameQuit, true); });
}

// cover asks for the loading cover before the state changes: restart and quit use it, resume does
// not.
void PauseScreenManager::leave(eGameStates state, bool cover) {
    GameManager* gm = _sGameManager.get();
    // One answer per pause, and only while the match is paused.
    if (mbLeaving || !gm || gm->_eGameStatesType != eGameStates::GamePaused) return;
    // Set before the state update and never cleared, so a second tap during the exit animation
    // cannot send another state.
    mbLeaving = true;
    if (cover)
        if (GUIHandler* gui = sGUIHandler.get()) gui->showLoadingCover();
    gm->UpdaatingGameStates(state);
}

void PauseScreenManager::OnBackButton() { leave(eGameStates::GameResume, false); }

// Pairs with addCoinTextsObjects in start.
void PauseScreenManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = sGUIHandler.get()) gui->removeCoinTextsObjects(_CoinText.get());
}

}  // namespace game
