/*
 * Presents a level with its price and power-ups, takes the coins and sends the player on to play,
 * home or the level selection. The start resolves the controllers, fills the texts and binds the
 * buttons; _ScreenType then decides what a start costs and which way it leads. Level starts and
 * power-up purchases both go through pay(), which either takes the coins or reports the shortage.
 * Starting, going home and going back share mbStarted, so only the first of them takes effect.
 */
#include "game/screens/level_loading_screen_manager.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(LevelLoadingScreenManager);

namespace {
// The names stand in the order of the enum values 0, 1 and 2; a change to ScreenType has to be
// made here at the same position.
const char* const kScreenTypeNames[] = {"FirstTime", "Replay", "Next"};
}

// Only the type of the argument matters, to select this overload; its value is not read. The span
// stays valid because the array has static lifetime.
std::span<const char* const> enumNames(ScreenType) { return kScreenTypeNames; }

void LevelLoadingScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_ScreenType", _ScreenType);
}

void LevelLoadingScreenManager::start() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_Banner_Top_Ads);
    Init();
    _sGameManager = matchController();
    _sGUIHANDLER = interfaceController();
    GUIHandler* gui = _sGUIHANDLER.get();
    if (gui) gui->LevelLoadingScreen = &object();
    if (!_CoinText) _CoinText = object().find("CoinText");
    if (!BestScoreText) BestScoreText = object().find("BestScoreText");
    if (!CoinNeededText) CoinNeededText = object().find("CoinNeededText");
    for (int i = 0; i < 3; ++i)
        if (!StarObject[i]) StarObject[i] = object().find("Star" + std::to_string(i + 1));
    // Paired with removeCoinTextsObjects in OnExitAnimationCompleted, so the controller's list
    // does not keep the counter of a screen that has left.
    if (gui) gui->addCoinTextsObjects(_CoinText.get());
    setScreenText(CoinNeededText.get(), std::to_string(price()));
    // The stars the level has won so far; the others stay out of the screen (their empty frames show).
    const int stars = gui ? gui->GetStarAchievedValue() : 0;
    // With one star won the loop hides Star2 and Star3; with three it does not run.
    for (int i = stars; i < 3; ++i)
        if (StarObject[i]) hideItem(*this, StarObject[i]->name());
    setLevelObjective();
    // ReplayLevel, NextLevel and PlayButton share one handler, since startLevel() tells the cases
    // apart by _ScreenType and not by the button tapped.
    onTap("ReplayLevel", [this] { startLevel(); });
    onTap("NextLevel", [this] { startLevel(); });
    onTap("BombPowerUpButton", [this] { buyPowerUp(true); });
    onTap("SplitterPowerUpButton", [this] { buyPowerUp(false); });
    onTap("PlayButton", [this] { startLevel(); });
    onTap("HomeButton", [this] { gotoHome(); });
    onTap("BackButton", [this] { goBack(); });
}

void LevelLoadingScreenManager::goBack() {
    // The one made from a pack's list sits in a slot of its own over the level selection: closing it shows
    // the selection again. After a result screen there is nothing beneath but the menu.
    if (_ScreenType != ScreenType::FirstTime) {
        // gotoHome() tests and sets mbStarted itself. Setting the flag before this call would make
        // it return without doing anything.
        gotoHome();
        return;
    }
    if (mbStarted) return;
    mbStarted = true;
    if (ScreenManager* slot = _screenManager.get()) slot->closeScreenManager();
}

// Gives 0 without an interface controller, which the price text then shows.
int LevelLoadingScreenManager::price() const {
    GUIHandler* gui = _sGUIHANDLER.get();
    if (!gui) return 0;
    return _ScreenType == ScreenType::Replay ? gui->GetReplayCoinRequired() : gui->GetPlayCoinRequired();
}

void LevelLoadingScreenManager::setLevelObjective() {
    GUIHandler* gui = _sGUIHANDLER.get();
    if (!gui) return;
    setScreenText(screenTextNamed(object(), "LevelIndexText"),
                  "Level " + std::to_string(gui->getLevelIndexToShowinLevelSelection()));
    setScreenText(screenTextNamed(object(), "ObjectiveText"), gui->getObjectiveforLevelSelction());
    setScreenText(screenTextNamed(object(), "BallsAvailableText"),
                  "Balls Available\n" + std::to_string(gui->getBallsAvailableInLevelSelection()));
    setScreenText(BestScoreText.get(), "Your Best : " + std::to_string(gui->getBestScoreInLevel()));
    // These two count the purchases still allowed, not the balls held. Each call takes them afresh
    // from the interface controller, replacing what buyPowerUp() has counted down.
    miBombPowerUpToBuy = gui->getBombAvailableToBuyInLevelSelection();
    miSplitterPowerUpToBuy = gui->getSplitterAvailableToBuyInLevelSelection();
    setScreenText(screenTextNamed(object(), "BombPowerUpAvailableText"),
                  std::to_string(gui->GetBombAvailableInLevelSelection()));
    setScreenText(screenTextNamed(object(), "SplitterPowerUpAvailableText"),
                  std::to_string(gui->GetSplitterAvailableInLevelSelection()));
    // Registers the two buttons once, however often the texts are refilled. Their order fixes the
    // indexes ConditionTabs() uses: 0 for the bomb and 1 for the splitter.
    if (mTabButtonArray.empty()) {
        setAsTabButton("BombPowerUpButton");
        setAsTabButton("SplitterPowerUpButton");
    }
    ConditionTabs();
}

void LevelLoadingScreenManager::ConditionTabs() {
    setButtonActive(0, miBombPowerUpToBuy > 0);
    setButtonActive(1, miSplitterPowerUpToBuy > 0);
}

// Returns true when the price is settled, and callers must give nothing before that. A wallet of
// 10 covers a price of 10, while 9 is refused. Without a store the wallet counts as 0, so a
// positive price is refused but a free level still passes. A refusal for lack of coins sets
// mbRefused, which nothing in this class clears again.
bool LevelLoadingScreenManager::pay(int coins) {
    GUIHandler* gui = _sGUIHANDLER.get();
    engine::Store* store = context().store;
    const int wallet = store ? store->getInt("TotalCoin") : 0;
    if (wallet < coins) {
        mbRefused = true;
        if (gui) {
            // The pop-up makes this screen modal: only when it can come and close again.
            if (gui->canShowNotEnoughCoins()) gui->GenratePopUp(_screenManager.get());
            else engine::logf("level loading: %d coins needed, %d held", coins, wallet);
            gui->ShowLessCoinsEffect();
        }
        return false;
    }
    if (coins <= 0) return true;
    // The PlayerManager on the interface controller's object is preferred, and its own answer is
    // passed on. The store is written directly only when that component is missing.
    PlayerManager* purse = gui ? gui->object().getComponent<PlayerManager>() : nullptr;
    if (purse) return purse->SetTotalCoinStatus(eOperation::Substract, coins);
    if (store) store->setInt("TotalCoin", wallet - coins);
    return true;
}

// One purchase of either kind. The payment is tested last, so no coins are taken when the
// allowance is used up or the controller is missing. With 25 coins and three purchases left, two
// succeed and leave 5 coins, and the third is refused with the allowance still at 1.
void LevelLoadingScreenManager::buyPowerUp(bool bomb) {
    // A reference, so that the decrement below reaches the member ConditionTabs() reads.
    int& left = bomb ? miBombPowerUpToBuy : miSplitterPowerUpToBuy;
    GUIHandler* gui = _sGUIHANDLER.get();
    if (left <= 0 || !gui || !pay(kPowerUpPrice)) return;
    --left;
    if (bomb) gui->AddBombPowerUp();
    else gui->AddSplitterPowerUp();
    setScreenText(screenTextNamed(object(), bomb ? "BombPowerUpAvailableText" : "SplitterPowerUpAvailableText"),
                  std::to_string(bomb ? gui->CurrentBombPowerUpCount() : gui->CurrentSplitterpowerUpCount()));
    ConditionTabs();
}

void LevelLoadingScreenManager::startLevel() {
    GUIHandler* gui = _sGUIHANDLER.get();
    if (mbStarted || !gui) return;
    const int cost = _ScreenType == ScreenType::Next     ? gui->GetNextLevelPlayCoinRequird()
                     : _ScreenType == ScreenType::Replay ? gui->GetReplayCoinRequired()
                                                         : gui->GetPlayCoinRequired();
    if (!pay(cost)) return;
    // Set only after the payment, so a refused player can buy or try again on the same screen.
    // Once it is set, a second tap cannot charge twice.
    mbStarted = true;
    // The screen from the pack list has a slot of its own, so that slot is closed and
    // gotoLevelGamePlay() brings up the play. The other two kinds stand in the main slot, which
    // loads the next screen in their place before the level is advanced or repeated.
    if (_ScreenType == ScreenType::FirstTime) {
        gui->gotoLevelGamePlay();
        gui->createBGState("close");
        if (ScreenManager* slot = _screenManager.get()) slot->closeScreenManager();
        return;
    }
    if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("LevelLoadedScreen");
    gui->createBGState("close");
    if (_ScreenType == ScreenType::Next) gui->GoToNextLevel();
    else gui->replayagain();
}

void LevelLoadingScreenManager::gotoHome() {
    if (mbStarted) return;
    mbStarted = true;
    if (GUIHandler* gui = _sGUIHANDLER.get()) {
        gui->createBGState("close");
        gui->loadMainMenu();
    }
}

// The back key is ignored while the not-enough-coins pop-up is in the scene, so one press cannot
// also leave the screen beneath it. Here the object's name, with the suffix of an instantiated
// template, tells the pack list's screen from the others.
void LevelLoadingScreenManager::OnBackButton() {
    if (scene().find("NotEnoughCoinScreen(Clone)")) return;
    if (object().name() == "LevelLoadingScreen(Clone)") goBack();
    else gotoHome();
}

void LevelLoadingScreenManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = _sGUIHANDLER.get()) {
        gui->removeCoinTextsObjects(_CoinText.get());
        // Only the screen opened from the pack list has a level selection waiting beneath it; the
        // others must not bring one back.
        if (object().name() == "LevelLoadingScreen(Clone)") gui->EnableLevelSelectionScreen();
    }
}

}  // namespace game
