/*
 * Carries the set-up, the exits and the round's end for the result screens built on it. A derived
 * start calls startResult() first, which resolves the controllers, registers the coin counter and
 * binds the buttons, and only then fills its texts. Each exit passes through takeTap() and reports
 * its choice to the game manager as a state change. The end of the entry animation announces that
 * the round is over.
 */
#include "game/screens/level_result_screen.h"

#include "game/core/game_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

void LevelResultScreen::awake() {}

void LevelResultScreen::startResult() {
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(*this);
    hub.SendRequest(eEXTERNAL_REQ_TYPE::Show_Banner_Top_Ads);
    hub.SendRequest(eEXTERNAL_REQ_TYPE::Show_FullScreen_Ads, "3");
    Init();
    _sGameManager = matchController();
    _sGUIHANDLER = interfaceController();
    if (!_CoinText) _CoinText = object().find("CoinText");
    // The counter is looked up before it is registered; OnExitAnimationCompleted() takes the same
    // reference out again.
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->addCoinTextsObjects(_CoinText.get());
    onTap("HomeButton", [this] { HomeButtonEvent(); });
    onTap("ReplayButton", [this] { CrossPromotionReplay(); });
    onTap("NextButton", [this] { CrossPromotionNext(); });
}

// Needs the controller that startResult() resolves; before that call the text is left unchanged.
void LevelResultScreen::showObjective() {
    LevelObjectiveTextObj = object().find("ObjectiveText");
    if (GUIHandler* gui = _sGUIHANDLER.get()) setScreenText(LevelObjectiveTextObj.get(), gui->getObjectiveforLevelSelction());
}

// Lets one exit through for the life of the screen, the back key included, since that runs
// HomeButtonEvent(). A true result also means that the game manager is present, which is why the
// callers use it without a test. Without one the tap is refused and mbTapped stays clear.
bool LevelResultScreen::takeTap() {
    if (mbTapped || !_sGameManager) return false;
    mbTapped = true;
    return true;
}

void LevelResultScreen::HomeButtonEvent() {
    if (!takeTap()) return;
    GUIHandler* gui = _sGUIHANDLER.get();
    if (gui) {
        gui->showLoadingCover();
        gui->loadMainMenu();
    }
    // Here the cover and the menu are requested before the state changes, whereas Replay and Next
    // change the state first and raise the cover afterwards.
    _sGameManager->UpdaatingGameStates(eGameStates::GameQuit);
}

void LevelResultScreen::CrossPromotionReplay() {
    if (!takeTap()) return;
    _sGameManager->UpdaatingGameStates(eGameStates::GameReplay);
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->showLoadingCover();
}

void LevelResultScreen::CrossPromotionNext() {
    if (!takeTap()) return;
    _sGameManager->UpdaatingGameStates(eGameStates::GameNextLevel);
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->showLoadingCover();
}

void LevelResultScreen::OnEntryAnimationCompleted() {
    if (GameManager* gm = _sGameManager.get()) {
        // The state goes out before the rating prompt is requested, and neither happens without a
        // game manager.
        gm->UpdaatingGameStates(eGameStates::GameTimeOver);
        gm->RateApp();
    }
}

void LevelResultScreen::OnExitAnimationCompleted() {
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->removeCoinTextsObjects(_CoinText.get());
}

}  // namespace game
