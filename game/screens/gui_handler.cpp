// The interface controller's life in the game scene: its slots, the events it answers, the moves between
// screens and play, the modal pop-ups and the round-end banner. Level starts, read-outs and the catalogue are
// in gui_handler_levels.cpp; coin counters in gui_handler_coins.cpp.
#include "game/screens/gui_handler.h"

#include "engine/app/runtime.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/scroll_and_paging.h"
#include "game/gui/screen_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/rewards/bonus_handler.h"
#include "game/screens/main_screen_gui_items_manager.h"
#include "game/screens/screen_autoplay.h"
#include "game/screens/screen_tour.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

ENGINE_COMPONENT(GUIHandler);

namespace {
constexpr const char* kMainScreen = "MainScreen";
constexpr const char* kLevelLoaded = "LevelLoadedScreen";

ScreenManager* slotOn(engine::SceneObject* obj) { return obj ? obj->getComponent<ScreenManager>() : nullptr; }
}  // namespace

void GUIHandler::fields(engine::Fields& f) {
    f("_BgScreen", _BgScreen);
    f("_PauseScreenManagerPref", _PauseScreenManagerPref);
    f("_MainScreenManager", _MainScreenManager);
    f("_PopUpScreenManager", _PopUpScreenManager);
    f("_InstructionScreenManager", _InstructionScreenManager);
    f("_GamePopUpScreenManager", _GamePopUpScreenManager);
    f("_RoundFinishScreenManager", _RoundFinishScreenManager);
    f("_TutorialArrowObj", _TutorialArrowObj);
    f("BonusCamera", BonusCamera);
    f("_ScreenSlotsTemplate", _ScreenSlotsTemplate);
    f("_LoadingCover", _LoadingCover);
    f("mStrLevelsFolder", mStrLevelsFolder);
}

GameManager* GUIHandler::gameManager() const {
    if (GameManager* gm = _sGameManager.get()) return gm;
    return GameManager::instance.get();
}

void GUIHandler::awake() {
    instance = this;
    if (!context().assets) return;
    // A broken level file is a load error like any other asset's: the game does not start without its levels.
    catalogue_ = loadLevelCatalogue(context().assets->assetsDir() / mStrLevelsFolder);
}

void GUIHandler::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GUIHandler::start() {
    _sGameManager = object().getComponent<GameManager>();
    if (!_sGameManager) _sGameManager = GameManager::instance.get();
    EventManager::Pause.subscribe(GameEvent::bind(this, &GUIHandler::OnPauseButoonPress));
    EventManager::Resume.subscribe(GameEvent::bind(this, &GUIHandler::OnResumeButtonEvent));
    EventManager::Replay.subscribe(GameEvent::bind(this, &GUIHandler::Replay));
    EventManager::Quit.subscribe(GameEvent::bind(this, &GUIHandler::Quit));
    findSlots();

    if (engine::Store* store = context().store) {
        progress_ = std::make_unique<LevelProgress>(catalogue_, *store);
        progress_->creditCoins = [this, store](int coins) {
            if (PlayerManager* wallet = object().getComponent<PlayerManager>())
                wallet->SetTotalCoinStatus(eOperation::Add, coins);
            else
                store->setInt("TotalCoin", store->getInt("TotalCoin") + coins);
        };
    }
    const DataSaveDevice* device = object().getComponent<DataSaveDevice>();
    InitPrefsValue(device ? device->firstTime : 1);
    CheckPrevPackStars();
    checkForPackStatus();
    if (PlayerManager* wallet = object().getComponent<PlayerManager>()) {
        auto before = wallet->onWalletChanged;
        wallet->onWalletChanged = [this, before](int coins) {
            if (before) before(coins);
            CheckCoinStatus();
        };
        if (!wallet->onAchievement) wallet->onAchievement = [this](const std::string& id) { SendAchievement(id); };
    }

    const engine::LaunchOptions& o = context().options;
    if (o.autoplay && !object().getComponent<ScreenAutoplay>()) object().addComponent<ScreenAutoplay>();
    if (!o.tourDir.empty() && !object().getComponent<ScreenTour>()) object().addComponent<ScreenTour>();
    GameManager* gm = gameManager();
    if (o.timeMode) {
        if (gm) gm->_GAMEMODE = GAMEMODE::TIMEBASED;
        gotoTimeGamePlay();
    } else if (o.level > 0) {
        openLevel(o.level);
    } else if (!o.screen.empty() && slotHasScreen(_MainScreenManager.get(), o.screen)) {
        _MainScreenManager->LoadScreen(o.screen);
    } else if (!o.screen.empty() && context().assets && context().assets->hasTemplate(o.screen)) {
        scene().instantiate(o.screen);  // a slot of its own, such as the time mode's street list
    } else if (slotHasScreen(_MainScreenManager.get(), kMainScreen)) {
        _MainScreenManager->LoadScreen(kMainScreen);
    } else {
        openLevel(1);
    }
}

void GUIHandler::findSlots() {
    auto find = [&](engine::Ref<ScreenManager>& slot, const char* name) {
        if (!slot) slot = slotOn(scene().find(name));
    };
    auto all = [&] {
        find(_MainScreenManager, "MainScreenManager");
        find(_PopUpScreenManager, "PopUpScreenManager");
        find(_InstructionScreenManager, "InstructionScreenManager");
        find(_GamePopUpScreenManager, "GamePopUpScreenManager");
    };
    all();
    if (!_MainScreenManager && !_ScreenSlotsTemplate.empty() && context().assets &&
        context().assets->hasTemplate(_ScreenSlotsTemplate.name)) {
        scene().instantiate(_ScreenSlotsTemplate);
        all();
    }
    if (!_MainScreenManager) engine::logLine("GUIHandler: no main screen slot; screens will not show");
}

bool GUIHandler::slotHasScreen(const ScreenManager* slot, const std::string& name) const {
    if (!slot || !context().assets || !context().assets->hasTemplate(name)) return false;
    for (const engine::TemplateRef& t : slot->_GUIItmManagerArr)
        if (t.name == name) return true;
    return false;
}

void GUIHandler::update() {
    // Coin counters follow the wallet whatever changed it.
    if (context().store && context().store->getInt("TotalCoin") != mnCoinStatus) CheckCoinStatus();
    if (pending_ == Pending::None || time().frameCount() <= pendingFrame_) return;
    const Pending what = pending_;
    pending_ = Pending::None;
    switch (what) {
    case Pending::Next: GoToNextLevel(); break;
    case Pending::Replay: replayagain(); break;
    case Pending::Open: openLevel(clickedLevel_); break;
    case Pending::TimeGame: restartTimeGame(); break;
    case Pending::None: break;
    }
}

// ---- events ----

void GUIHandler::OnPauseButoonPress() {
    if (ScreenManager* main = _MainScreenManager.get()) main->DisableInput();
    if (gPauseScreenManagerRef || _PauseScreenManagerPref.empty()) return;
    if (!context().assets || !context().assets->hasTemplate(_PauseScreenManagerPref.name)) return;
    gPauseScreenManagerRef = &scene().instantiate(_PauseScreenManagerPref);
}

void GUIHandler::OnResumeButtonEvent() {
    if (ScreenManager* main = _MainScreenManager.get()) main->EnableInput();
    if (ScreenManager* pause = slotOn(gPauseScreenManagerRef.get())) {
        if (!pause->mbShouldRemove) pause->closeScreenManager();
    }
    gPauseScreenManagerRef.reset();
}

void GUIHandler::Replay() { OnResumeButtonEvent(); }

void GUIHandler::Quit() {
    OnResumeButtonEvent();
    loadMainMenu();
}

// ---- navigation ----

void GUIHandler::createBGState(const std::string& state) {
    if (state == "open") {
        if (_BgScreenRef || _BgScreen.empty() || !context().assets || !context().assets->hasTemplate(_BgScreen.name))
            return;
        _BgScreenRef = &scene().instantiate(_BgScreen);
        return;
    }
    if (ScreenManager* bg = slotOn(_BgScreenRef.get())) bg->closeScreenManager();
    _BgScreenRef.reset();
}

void GUIHandler::LoadScreen(const std::string& screenName) {
    const bool next = screenName == "LevelLoadingScreenFromNext";
    if (next || screenName == "LevelLoadingScreenFromReplay") {
        // Past the last level, or in a slot without the level-loading screens, the level starts at once.
        const bool pastTheLast = next && (clickedLevel_ < 1 || clickedLevel_ > static_cast<int>(catalogue_._LevelsDetails.size()));
        // A game against the clock has nothing to pay for: a replay starts a new one at once.
        const GameManager* gm = gameManager();
        const bool timeGame = !next && gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED;
        if (pastTheLast || timeGame || !slotHasScreen(_MainScreenManager.get(), screenName)) {
            startWithoutLoadingScreen(next);
            return;
        }
    }
    if (screenName == "TimeModeGameOverScreen") recordRound("timeover");
    if (ScreenManager* main = _MainScreenManager.get()) main->LoadScreen(screenName);
}

void GUIHandler::startWithoutLoadingScreen(bool next) {
    // Without the level-loading screen (a slot that does not list it): straight to the loaded-level screen,
    // starting the level once the round just left has reset and cleared itself away.
    if (next && (clickedLevel_ < 1 || clickedLevel_ > static_cast<int>(catalogue_._LevelsDetails.size()))) {
        // Past the last level: back to where the player chooses (the last level again while there is no menu).
        engine::logLine("GUIHandler: every level has been played");
        clickedLevel_ = currentLevel_ = static_cast<int>(catalogue_._LevelsDetails.size());
        loadMainMenu();
        return;
    }
    GameManager* gm = gameManager();
    const bool timeGame = !next && gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED;
    if (!timeGame) {
        GetBombAvailableInLevelSelection();
        GetSplitterAvailableInLevelSelection();
    }
    if (ScreenManager* main = _MainScreenManager.get()) main->LoadScreen(kLevelLoaded);
    // A restart against the clock is a new time game, not a level.
    pending_ = timeGame ? Pending::TimeGame : next ? Pending::Next : Pending::Replay;
    pendingFrame_ = time().frameCount();
}

void GUIHandler::loadMainMenu() {
    if (slotHasScreen(_MainScreenManager.get(), kMainScreen)) {
        _MainScreenManager->LoadScreen(kMainScreen);
        return;
    }
    if (pending_ != Pending::None) return;
    // No main menu yet: offer the next level once this one is won, else this one again.
    int level = currentLevel_ > 0 ? currentLevel_ : clickedLevel_;
    const LevelsDetails* played = levelRecord(level);
    if (played && played->eStatusType == LevelsDetails::eStatus::Achieved && level < kLevelCount) ++level;
    clickedLevel_ = level;
    engine::logf("GUIHandler: no main menu; opening level %d", level);
    pending_ = Pending::Open;
    pendingFrame_ = time().frameCount();
}

void GUIHandler::showLoadingCover() {
    if (_LoadingCover.empty() || !context().assets || !context().assets->hasTemplate(_LoadingCover.name)) return;
    // One cover at a time: a second button on the way out keeps the one already up.
    if (_LoadingCoverRef) return;
    _LoadingCoverRef = &scene().instantiate(_LoadingCover);
}

void GUIHandler::LoadTimeGamePlay() {
    if (ScreenManager* main = _MainScreenManager.get()) main->LoadScreen("TimeAttackHUDScreen");
}

void GUIHandler::restartTimeGame() {
    GameManager* gm = gameManager();
    if (!gm) return;
    // The new game gets the allowance the last one began with, whatever packs were bought since.
    if (gm->timeGameAllowance() > 0) gm->_TimeModeController.TotalTimeAvailable = gm->timeGameAllowance();
    prepareTimeGame();
}

void GUIHandler::gotoTimeGamePlay() {
    if (!gameManager()) return;
    prepareTimeGame();
    if (ScreenManager* main = _MainScreenManager.get()) main->LoadScreen(kLevelLoaded);
}

void GUIHandler::prepareTimeGame() {
    GameManager* gm = gameManager();
    if (!gm) return;
    currentLevel_ = 0;
    CurrentBombPowerUpCount_ = CurrentSplitterpowerUpCount_ = 0;
    roundRecorded_ = false;
    gm->InstantiateCountry();
}

void GUIHandler::setSceneIndex(int index) {
    GameManager* gm = gameManager();
    if (!gm) return;
    if (index == 1) gm->_eCOUNTRY = COUNTRY::SA;
    else if (index == 2) gm->_eCOUNTRY = COUNTRY::WI;
    else if (index == 3) gm->_eCOUNTRY = COUNTRY::IND;
}

namespace {
engine::SceneObject* pageIndicatorOf(engine::SceneObject* list) {
    auto* scroller = list ? list->getComponent<ScrollAndPaging>() : nullptr;
    return scroller ? scroller->pageIndicator() : nullptr;
}
}  // namespace

void GUIHandler::createLevelLoadingScreen() {
    if (engine::SceneObject* dots = pageIndicatorOf(PackSelectionScreen.get())) dots->setActive(false);
    for (auto* ref : {&LevelSelectionScreen, &PackSelectionScreen})
        if (engine::SceneObject* o = ref->get()) o->setActive(false);
}

void GUIHandler::EnableLevelSelectionScreen() {
    for (auto* ref : {&LevelSelectionScreen, &PackSelectionScreen})
        if (engine::SceneObject* o = ref->get()) o->setActive(true);
    if (engine::SceneObject* dots = pageIndicatorOf(PackSelectionScreen.get())) dots->setActive(true);
}

void GUIHandler::ShowRoundFinishedPopup() {
    DisableInput();
    if (_RoundFinishedScreenManagerRef || _RoundFinishScreenManager.empty() || !context().assets ||
        !context().assets->hasTemplate(_RoundFinishScreenManager.name))
        return;
    _RoundFinishedScreenManagerRef = &scene().instantiate(_RoundFinishScreenManager);
}

void GUIHandler::ShowLevelResult() {
    EnableInput();
    GameManager* gm = gameManager();
    if (!gm) return;
    const bool won = !gm->mbLevelCheckCondition;
    if (ScreenManager* main = _MainScreenManager.get())
        main->LoadScreen(won ? "LevelCompletedScreenSucess" : "LevelCompletedScreenFail");
    if (ScreenManager* banner = slotOn(_RoundFinishedScreenManagerRef.get())) banner->closeScreenManager();
    _RoundFinishedScreenManagerRef.reset();
    recordRound(won ? "won" : "lost");
}

void GUIHandler::CreateBatsCustomization() {
    if (ScreenManager* s = _PlayerCustomizationSubScreenManager.get()) s->LoadScreen("BatsSelectionSubScreen");
    DisableInput();
}

void GUIHandler::createPlayerCustomization() {
    if (ScreenManager* s = _PlayerCustomizationSubScreenManager.get()) s->LoadScreen("PlayerSelectionSubScreen");
    DisableInput();
}

void GUIHandler::closeCustomization() {
    if (ScreenManager* s = _PlayerCustomizationSubScreenManager.get()) s->LoadScreen("EmptyScreen");
}

void GUIHandler::GenratePopUp(ScreenManager* mScreenManagerToDiasble) {
    sSubScreenManagerToDisable = mScreenManagerToDiasble;
    if (mScreenManagerToDiasble) mScreenManagerToDiasble->DisableInput();
    if (ScreenManager* pop = _PopUpScreenManager.get()) pop->LoadScreen("NotEnoughCoinScreen");
}

void GUIHandler::EnableScreenManager() {
    if (ScreenManager* s = sSubScreenManagerToDisable.get()) s->EnableInput();
}

void GUIHandler::LoadShopFromNotEnoughCoinsPopUp() {
    if (ScreenManager* pop = _PopUpScreenManager.get()) pop->LoadScreen("ShopScreen");
    _ShopCalledScreen = eShopCalledScreen::NotEnoughCoins;
}

void GUIHandler::createBonusScreen(ScreenManager* sScreenManager) {
    // A slot switched off for a pop-up that cannot show would never take a tap again.
    if (!slotHasScreen(_PopUpScreenManager.get(), "BonusScreen")) {
        engine::logLine("GUIHandler: no bonus screen to show");
        return;
    }
    mBonusScreenManagerToDisable = sScreenManager;
    if (sScreenManager) sScreenManager->DisableInput();
    if (ScreenManager* pop = _PopUpScreenManager.get()) pop->LoadScreen("BonusScreen");
}

void GUIHandler::closeBonusScreen() {
    if (ScreenManager* s = mBonusScreenManagerToDisable.get()) s->EnableInput();
    // The menu's countdown picks up what the wheel left: spins still waiting, or a new wait.
    if (engine::SceneObject* menu = scene().find("MainScreen(Clone)")) {
        if (auto* screen = menu->getComponent<MainScreenGUIItemsManager>()) screen->DeActivateFreeSpin();
        if (auto* bonus = menu->getComponent<BonusHandler>()) {
            bonus->setEnabled(true);
            bonus->checkBonusState();
        }
    }
}

void GUIHandler::createBonusScreenFromBonus() {
    DisableInput();
    if (!BonusCamera.empty() && context().assets && context().assets->hasTemplate(BonusCamera.name))
        scene().instantiate(BonusCamera);
    if (ScreenManager* pop = _PopUpScreenManager.get()) pop->LoadScreen("BonusScreen");
}

void GUIHandler::closeBonusScreenFromBonus() { EnableInput(); }

void GUIHandler::LoadInsructionScreen() {
    // A hint during play: the swipes go on while it comes and goes.
    if (slotHasScreen(_InstructionScreenManager.get(), "InsructionScreen"))
        loadPopUpFreely(*_InstructionScreenManager, "InsructionScreen");
}

// ---- slots for the match controller ----

void GUIHandler::DisableInput() {
    if (ScreenManager* main = _MainScreenManager.get()) main->DisableInput();
}

void GUIHandler::EnableInput() {
    if (ScreenManager* main = _MainScreenManager.get()) main->EnableInput();
}

void GUIHandler::LoadPopUpScreen(const std::string& screenName) {
    ScreenManager* slot = nullptr;
    GameManager* gm = gameManager();
    // A round that is over shows its banner, not the objective of a ball that will not come.
    if (gm && (gm->_eGameStatesType == eGameStates::GameRoundOff || gm->_eGameStatesType == eGameStates::GameTimeOver))
        return;
    if (gm) slot = gm->PopUpScreenManager.get();
    if (!slot) slot = _GamePopUpScreenManager.get();
    if (!slot) return;
    // A pop-up closing itself has left the slot's care: the new one comes once it has gone.
    if (auto* closing = dynamic_cast<TimedPopupGUIItemsManager*>(slot->currentScreen()))
        if (closing->closingItself()) {
            closing->mStrLoadAfterClose = screenName;
            return;
        }
    loadPopUpFreely(*slot, screenName);
}

}  // namespace game
