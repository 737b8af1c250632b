/*
 * Holds the player on a loading screen for a set time, then starts the round on the next touch
 * that ends. The start fills the texts and schedules a delayed call that swaps the loading text
 * for the start button and sets mbStartShown. From then on each update polls for the end of a
 * touch, and the first one accepted sets mbIsClicked and hands over to the HUD in the same slot.
 */
#include "game/screens/level_loaded_screen.h"

#include <string>

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_click_sound.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/input_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(LevelLoadedScreen);

void LevelLoadedScreen::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("mfLoadingTime", mfLoadingTime);
}

void LevelLoadedScreen::start() {
    Init();
    _sGameManager = matchController();
    _sGUIHANDLER = interfaceController();
    if (GameManager* gm = _sGameManager.get()) sInputHandler = gm->_sInputHandler.get();
    InstructionImage = object().find("InstructionImage");
    GUIHandler* gui = _sGUIHANDLER.get();
    // A missing game manager counts as level mode, so the title then shows the level number.
    const bool levelMode = !_sGameManager || _sGameManager->_GAMEMODE == GAMEMODE::LEVELBASED;
    // The swipe instruction (picture and line) is for the first level only.
    if (!(gui && levelMode && gui->LevelIndexStatus() == 1)) {
        hideItem(*this, "InstructionImage");
        hideItem(*this, "InstructionText");
    }
    StartButton = object().find("StartButton");
    LoadingText = object().find("Loading Text");
    if (gui) {
        setScreenText(screenTextNamed(object(), "Objective Text"), gui->getObjectiveInLevelLoadingScreen());
        setScreenText(screenTextNamed(object(), "LevelText"),
                      levelMode ? "Level " + std::to_string(gui->getLevelIndexToShowinLevelSelection()) : "Time Attack");
    }
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
    // Setting mbStartShown is what opens the gate in update(); showing the button alone would not.
    // A touch that ends during the wait, 1.5 seconds unless authored otherwise, is not kept for
    // later.
    invoke(mfLoadingTime, [this] {
        mbStartShown = true;
        setItemShown(StartButton.get(), true);
        setItemShown(LoadingText.get(), false);
        if (GameManager* gm = _sGameManager.get()) gm->checkForFps();
    });
}

// The input handler decides whenever there is one. The release of mouse button 0 is read only
// without it, and with no input at all the answer is false.
bool LevelLoadedScreen::touchEnded() const {
    if (InputHandler* in = sInputHandler.get()) return in->isTouchEnded();
    const engine::Input* input = context().input;
    return input && input->mouseButtonUp(0);
}

void LevelLoadedScreen::update() {
    // Only a settled screen takes the start: one that is leaving ignores touches, and so does one under a modal
    // pop-up (its slot's input is off).
    if (mbIsClicked || !mbStartShown || State() != eGUI_ITEMS_MANAGER_STATE::Settled || !_screenManager ||
        !_screenManager->isInputEnabled())
        return;
    if (!touchEnded()) return;
    // Set before the hand-over, because the screen can go on being updated while it leaves, and a
    // second touch would start the round again.
    mbIsClicked = true;
    playGuiClick(*this);
    CloseThisScreen();
}

// Does not test mbIsClicked itself; the guard against a second start is in update(). The round's
// state changes before the slot is asked for the HUD.
void LevelLoadedScreen::CloseThisScreen() {
    setItemShown(StartButton.get(), false);
    if (GameManager* gm = _sGameManager.get()) gm->UpdaatingGameStates(eGameStates::GameStart);
    if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("TimeAttackHUDScreen");
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->destroyTutorialArrow();
}

}  // namespace game
