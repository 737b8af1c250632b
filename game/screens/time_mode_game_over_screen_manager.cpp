/*
 * Fills the texts and binds the buttons of both the game-over screen and the more-time pop-up by
 * child name. A tap on a pack runs through closeBuyMoreTimePopup(), which has payForTime() take
 * the coins before the seconds go to the clock in GameManager. mbTapped is shared by Menu, Retry
 * and the pop-up's close, so the first of them to go through shuts out the others on that copy of
 * the screen.
 */
#include "game/screens/time_mode_game_over_screen_manager.h"

#include "engine/scene/engine_context.h"
#include "engine/app/runtime.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(TimeModeGameOverScreenManager);

void TimeModeGameOverScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("subScreenManager", subScreenManager);
    f("mStrGameScene", mStrGameScene);
}

void TimeModeGameOverScreenManager::start() {
    Init();
    _sGameManager = matchController();
    if (GameManager* gm = _sGameManager.get()) {
        const char* packs[4] = {"firstPackText", "SecondPackText", "ThirdPackText", "FourthPackText"};
        for (int i = 0; i < 4; ++i)
            setScreenText(screenTextNamed(object(), packs[i]), gm->_TimeModeController.setTimeAddingTexts(i));
    }
    // The game-over screen shows the score of the game just played.
    if (GameManager* gm = _sGameManager.get())
        if (engine::ScreenText* score = screenTextNamed(object(), "FinalScoreText")) score->setText(std::to_string(gm->scoreStatus()));
    // The more-time pop-up shows the wallet the packs are paid from.
    if (!_CoinText) _CoinText = object().find("CoinText");
    // The counter registered here is taken off again in OnExitAnimationCompleted().
    if (_CoinText)
        if (GUIHandler* gui = interfaceController()) gui->addCoinTextsObjects(_CoinText.get());
    onTap("MenuButton", [this] {
        // A second tap while the scene is loading must not ask for another load.
        if (mbTapped) return;
        mbTapped = true;
        if (GUIHandler* gui = interfaceController()) gui->showLoadingCover();
        if (engine::Runtime* rt = context().runtime) rt->requestSceneLoad(mStrGameScene.empty() ? scene().name() : mStrGameScene);
    });
    onTap("RetryButton", [this] {
        if (mbTapped) return;
        mbTapped = true;
        if (GameManager* gm = _sGameManager.get()) gm->ResetTimeModeGamePlay();
        if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("TimeAttackHUDScreen");
    });
    onTap("GetMoreTimeButton", [this] { createBuyMoreTimePopup(); });
    const char* buttons[4] = {"firstPackButton", "SecondPackButton", "ThirdPackButton", "FourthPackButton"};
    // Packs are passed as 1 to 4 because 0 means close without buying, so firstPackButton sends 1
    // and reads entry 0 of the pack tables.
    for (int i = 0; i < 4; ++i) onTap(buttons[i], [this, i] { closeBuyMoreTimePopup(i + 1); });
    onTap("", [this] { closeBuyMoreTimePopup(0); });
}

void TimeModeGameOverScreenManager::createBuyMoreTimePopup() {
    // Checked before the input is disabled; otherwise a missing template would leave the screen
    // without input and with no pop-up to close.
    if (subScreenManager.empty() || !context().assets || !context().assets->hasTemplate(subScreenManager.name)) return;
    if (ScreenManager* slot = _screenManager.get()) slot->DisableInput();
    scene().instantiate(subScreenManager);
}

void TimeModeGameOverScreenManager::closeBuyMoreTimePopup(int index) {
    if (index < 0 || index > 4 || mbTapped) return;
    GameManager* gm = _sGameManager.get();
    GUIHandler* gui = interfaceController();
    if (index > 0) {
        if (!gm) return;
        const TimeModeController& clock = gm->_TimeModeController;
        // A pack without authored seconds offers nothing.
        if (index - 1 >= static_cast<int>(clock.TimeTobeAddedValues.size())) return;
        // A pack with no price entry counts as 0, which payForTime() accepts without using the
        // wallet.
        const int price =
            index - 1 < static_cast<int>(clock.CoinsNeededToAddTime.size()) ? clock.CoinsNeededToAddTime[index - 1] : 0;
        if (!payForTime(price)) {
            // Too few coins: nothing is taken, the coin counter pulses and the packs stay on offer.
            if (gui) gui->ShowLessCoinsEffect();
            return;
        }
    }
    // Set only once the payment has gone through, so after a refusal the player can still pick
    // another pack or close.
    mbTapped = true;
    if (ScreenManager* own = _screenManager.get()) own->closeScreenManager();
    if (gui) gui->EnableInput();
    if (index == 0) return;
    // gm was tested above for every index over 0. Pack 3 adds the seconds in entry 2, and the
    // clock gets them before the HUD is loaded.
    gm->addedTimeResetTimeMode(static_cast<float>(gm->_TimeModeController.TimeTobeAddedValues[index - 1]));
    if (gui) gui->LoadTimeGamePlay();
}

bool TimeModeGameOverScreenManager::payForTime(int price) {
    // A price of 0 succeeds even with no wallet; a negative one is refused, so it can't reach the
    // subtraction.
    if (price <= 0) return price == 0;
    GameManager* gm = _sGameManager.get();
    PlayerManager* wallet = gm ? gm->scrPlayerManager.get() : nullptr;
    // Falls back to the PlayerManager on the match controller's own object when the stored ref is
    // empty.
    if (!wallet && gm) wallet = gm->object().getComponent<PlayerManager>();
    return wallet && wallet->SetTotalCoinStatus(eOperation::Substract, price);
}

void TimeModeGameOverScreenManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = interfaceController()) gui->removeCoinTextsObjects(_CoinText.get());
}

}  // namespace game
