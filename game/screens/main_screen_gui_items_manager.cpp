/*
 * Builds the main menu when it starts, wires its buttons, and lets the player leave it for another
 * screen or for the time game. Start looks up the match controller and wallet, puts up the 3D set,
 * applies the stored sound switches and shows India as locked or bought. The button and tray
 * choices that leave the menu all meet in DestroyWithInput, which lets one exit through per menu
 * and then takes the 3D set down. Buying India updates both the stored flag and the running game's
 * street list, because the lock check reads the list first.
 */
#include "game/screens/main_screen_gui_items_manager.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_click_sound.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/menu_sound_switches.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(MainScreenGUIItemsManager);

void MainScreenGUIItemsManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_PlayerInMenu", _PlayerInMenu);
    f("_SceneSelectionObjects", _SceneSelectionObjects);
    f("_sceneCamera", _sceneCamera);
}

void MainScreenGUIItemsManager::awake() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
}

void MainScreenGUIItemsManager::start() {
    engine::logLine("Start Function");
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(*this);
    engine::Store* store = context().store;
    // The flag is set to 1 at the end of this block, so these two events are sent on the first
    // main menu only. Session_MainMenu_Success below goes out each time the menu starts.
    if (store && store->getInt("FirstMainMenu") == 0) {
        hub.SendRequest(eEXTERNAL_REQ_TYPE::GoogleAnalyticsEvent, "Session_FirstMainMenu_Success");
        hub.SendRequest(eEXTERNAL_REQ_TYPE::GoogleAnalyticsEvent,
                        std::string("Session_Alphonso_") + (hub.IsMicOn() ? "True" : "False"));
        store->setInt("FirstMainMenu", 1);
    }
    hub.SendRequest(eEXTERNAL_REQ_TYPE::GoogleAnalyticsEvent, "Session_MainMenu_Success");
    Init();
    _sGameManager = matchController();
    // The wallet is looked up on the match controller's own object. Without it an India purchase
    // is refused and a video reward adds nothing.
    if (GameManager* gm = _sGameManager.get()) _sPlayerManager = gm->object().getComponent<PlayerManager>();
    _SettingsBtn = object().find("Setting");
    _AchievementsBtn = object().find("AchieveButton");
    _ShopBtn = object().find("CoinsButton");
    _TutorialBtn = object().find("TutorialButton");
    _TimerCount = object().find("TimerCount");
    _TimerBG = object().find("TimerBG");
    // A coin text that is already set is kept; the lookup by name is only the fallback.
    if (!_CoinText) _CoinText = object().find("CoinText");
    GUIHandler* gui = interfaceController();
    if (gui) {
        gui->createBGState("close");
        // Registered here and removed again in OnExitAnimationCompleted, so the handler's list
        // does not keep the text of a menu that has gone.
        gui->addCoinTextsObjects(_CoinText.get());
    }
    // The menu's 3D set stands behind the buttons while the menu is up.
    auto make = [this](const engine::TemplateRef& t, engine::Ref<engine::SceneObject>& into) {
        // A template that is unset or not in the asset library is skipped and its reference stays
        // empty, which takeDownMenuSet accepts. The menu then works without that part of the set.
        if (t.empty() || !context().assets || !context().assets->hasTemplate(t.name)) return;
        into = &scene().instantiate(t);
    };
    make(_PlayerInMenu, _playerInMenuRef);
    make(_SceneSelectionObjects, _sceneSelectionRef);
    make(_sceneCamera, _sceneCamRef);
    // The first launch ever: music and effects on before the tune starts.
    if (store && store->getInt("FirstLaunch") == 0) {
        // The defaults must be stored before applyStoredSoundSwitches reads them. On later
        // launches the flag is 1 and the player's own choices are left alone.
        store->setInt("FirstLaunch", 1);
        store->setString(kMusicValueKey, kMusicOn);
        store->setString(kSoundValueKey, kSfxOn);
    }
    applyStoredSoundSwitches(*this);
    SoundManager::Instance(*this).PlayBGMusic(kMenuTune);
    // While bonus spins are active there is nothing to count down to, so the countdown and its
    // backing are hidden.
    if (store && store->getInt("ISBonusSpinsActive") == 1) ActivateFreeSpin();
    // The lock and the price stand by India only while it is still to be bought.
    if (indiaUnlocked()) {
        hideItem(*this, "IndiaLock");
        hideItem(*this, "IndiaPrice");
    }
    // This assignment replaces whatever callback was there. MenuTrayDelegate later wraps it,
    // running this step first and its own after it, so it has to be in place before the delegate
    // starts.
    onIndiaUnlocked = [this] {
        setItemShown(object().find("IndiaLock"), false);
        setItemShown(object().find("IndiaPrice"), false);
    };
    // The three custom build types show no achievements button; the other builds keep it.
    const eEXTERNAL_Build_Type build = hub.BuildType();
    if (build == eEXTERNAL_Build_Type::Custom || build == eEXTERNAL_Build_Type::CustomWithQuit ||
        build == eEXTERNAL_Build_Type::CustomWithIAP)
        hideItem(*this, "AchieveButton");

    onTap("PlayButton", [this] { DestroyWithInput(1); });
    onTap("TimeAttackButton", [this] { DestroyWithInput(2); });
    onTap("CoinsButton", [this] { DestroyWithInput(3); });
    onTap("TutorialButton", [this] { DestroyWithInput(4); });
    onTap("Setting", [this] { DestroyWithInput(5); });
    // The bonus screen opens without going through DestroyWithInput, so the menu is not marked as
    // leaving and its 3D set stays up.
    onTap("BonusButton", [this] {
        if (GUIHandler* g = interfaceController()) g->createBonusScreen(_screenManager.get());
    });
    onTap("MusicOn", [this] { SetMusicMute(false); });
    onTap("MusicOff", [this] { SetMusicMute(true); });
    onTap("SFXON", [this] { SetSFXMute(false); });
    onTap("SFXOFF", [this] { SetSFXMute(true); });
    onTap("AchieveButton", [this] {
        ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_Achievement);
    });
    onTap("WatchVideoButton", [this] {
        ExternalInterfaceHandler::Instance(*this).SendRequest(
            eEXTERNAL_REQ_TYPE::Show_Video_Ads, "1",
            [this](eEXTERNAL_REQ_TYPE kind, const std::string& id, const std::string& result) {
                ShowVideoAds(kind, id, result);
            });
    });
    // The tray's own street buttons, for a menu without the 3D tray (and for a keyboardless player's taps).
    onTap("SAPlay", [this] { PlaySceneIndex(1); });
    onTap("WIPlay", [this] { PlaySceneIndex(2); });
    onTap("IndiaPlay", [this] { PlaySceneIndex(3); });
}

void MainScreenGUIItemsManager::DestroyWithInput(int index) {
    // One way out per menu: a second tap while the menu leaves would load a second screen over the first.
    if (mbLeaving) return;
    GUIHandler* gui = interfaceController();
    GameManager* gm = _sGameManager.get();
    ScreenManager* slot = _screenManager.get();
    // Indexed by the way out. Entry 0 is unused, and entry 2 is empty because the time game is
    // started through the GUI handler and not as a screen of the slot.
    static const char* const kWayOut[] = {"", "LevelSelectionScreen", "", "ShopScreen", "TutorialScreen", "SettingsPage"};
    if (index < 1 || index > 5) return;
    // A screen the slot cannot show (not made yet) leaves the menu as it is, its 3D set standing.
    if (index != 2 && (!gui || !gui->slotShows(slot, kWayOut[index]))) {
        engine::logf("MainScreen: no screen \"%s\" to go to; the menu stays", kWayOut[index]);
        return;
    }
    switch (index) {
    case 1:
        // The game mode is set before the next screen is loaded, so that screen already finds the
        // right mode. The time game does the same below.
        if (gm) gm->_GAMEMODE = GAMEMODE::LEVELBASED;
        if (gui) gui->LoadScreen("LevelSelectionScreen");
        else if (slot) slot->LoadScreen("LevelSelectionScreen");
        break;
    case 2:
        if (gm) gm->_GAMEMODE = GAMEMODE::TIMEBASED;
        if (gui) {
            // The cover goes up before the switch to the time game so that it hides the change
            // underneath.
            gui->showLoadingCover();
            gui->gotoTimeGamePlay();
        }
        break;
    case 3:
        // Records that the shop was reached from the main menu. The settings way out sets the same
        // value.
        if (gui) gui->_ShopCalledScreen = eShopCalledScreen::MainMenu;
        if (slot) slot->LoadScreen("ShopScreen");
        break;
    case 4:
        if (slot) slot->LoadScreen("TutorialScreen");
        break;
    case 5:
        if (gui) gui->_ShopCalledScreen = eShopCalledScreen::MainMenu;
        if (slot) slot->LoadScreen("SettingsPage");
        break;
    default: return;
    }
    // Set only once a way out has been taken, and not cleared again in this class, so a menu that
    // has begun to leave ignores later calls.
    mbLeaving = true;
    if (gui) gui->createBGState("open");
    takeDownMenuSet();
}

// May be called more than once: each reference is reset after its object is destroyed, so the
// second call, from OnExitAnimationCompleted, finds nothing left to do.
void MainScreenGUIItemsManager::takeDownMenuSet() {
    for (auto* ref : {&_playerInMenuRef, &_sceneCamRef, &_sceneSelectionRef}) {
        if (engine::SceneObject* o = ref->get()) scene().destroy(*o);
        ref->reset();
    }
}

void MainScreenGUIItemsManager::SetMusicMute(bool pStatus) { setMusicSwitch(*this, pStatus); }

void MainScreenGUIItemsManager::SetSFXMute(bool bstatus) { setEffectsSwitch(*this, bstatus); }

// The street is kept twice, in the GUI handler for the rest of the game and in mSelectedStreet for
// this menu. The number is not range-checked here.
void MainScreenGUIItemsManager::SetSceneIndex(int index) {
    if (GUIHandler* gui = interfaceController()) gui->setSceneIndex(index);
    mSelectedStreet = index;
}

// The running game's street list decides when it has an entry for India, which is index 2 and so
// needs at least three entries. Otherwise the stored flag decides, and with no store India counts
// as locked.
bool MainScreenGUIItemsManager::indiaUnlocked() const {
    const GameManager* gm = _sGameManager.get();
    if (gm && gm->_CountryStatus.size() > 2)
        return gm->_CountryStatus[2].eStadiumStatusType == CountryStatus::eStadiumStatus::unLocked;
    const engine::Store* store = context().store;
    return store && store->getInt("IndiaStatus") == 1;
}

void MainScreenGUIItemsManager::PlaySceneIndex(int index) {
    // The click plays before the checks, so a tap that is then refused or ignored is still heard.
    SoundManager::Instance(*this).PlaySFX(kGuiClickSound);
    const ScreenManager* slot = _screenManager.get();
    if (index == 4 || (slot && !slot->isInputEnabled())) return;
    // A tap on locked India either buys it or is refused, and returns in both cases. Playing there
    // takes a second tap, which finds it unlocked and goes on to the level selection.
    if (index == 3 && !indiaUnlocked()) {
        PlayerManager* wallet = _sPlayerManager.get();
        GUIHandler* gui = interfaceController();
        // The price itself is enough: 1000 coins pass and 999 do not. A missing wallet is treated
        // as too few coins.
        if (!wallet || wallet->GetTotalCoinStatus() < kIndiaPrice) {
            if (gui) gui->ShowLessCoinsEffect();
            return;
        }
        wallet->SetTotalCoinStatus(eOperation::Substract, kIndiaPrice);
        // The stored flag keeps the purchase for later launches. The list entry below is needed as
        // well, because indiaUnlocked prefers the list and would otherwise still report India as
        // locked in this session.
        if (engine::Store* store = context().store) store->setInt("IndiaStatus", 1);
        if (GameManager* gm = _sGameManager.get(); gm && gm->_CountryStatus.size() > 2)
            gm->_CountryStatus[2].eStadiumStatusType = CountryStatus::eStadiumStatus::unLocked;
        if (onIndiaUnlocked) onIndiaUnlocked();
        return;
    }
    if (index < 1 || index > 3) return;
    // The street is set before leaving, so the choice is already recorded when the level selection
    // is loaded.
    SetSceneIndex(index);
    DestroyWithInput(1);
}

// Active free spins hide the countdown; DeActivateFreeSpin brings it back.
void MainScreenGUIItemsManager::ActivateFreeSpin() {
    setItemShown(_TimerCount.get(), false);
    setItemShown(_TimerBG.get(), false);
}

void MainScreenGUIItemsManager::DeActivateFreeSpin() {
    setItemShown(_TimerCount.get(), true);
    setItemShown(_TimerBG.get(), true);
}

// Clears the opt-out mark and gives the menu its buttons back.
void MainScreenGUIItemsManager::EnableButon() {
    mboptout = false;
    EnableAllButtons();
}

void MainScreenGUIItemsManager::CrossPromotionQuit() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::ApplicationQuit);
}

void MainScreenGUIItemsManager::ShowVideoAds(eEXTERNAL_REQ_TYPE reqType, const std::string&,
                                             const std::string& receivedStatus) {
    engine::logLine("ShowVideoAds().....Data Received..." + receivedStatus);
    // A reply of another kind is logged and dropped, so it cannot pay out coins.
    if (reqType != eEXTERNAL_REQ_TYPE::Show_Video_Ads) {
        engine::logLine("ShowVideoAds()....Invalid received Data");
        return;
    }
    // Only the exact text "true" adds the 50 coins; any other status leaves the wallet as it was.
    if (receivedStatus == "true")
        if (PlayerManager* wallet = _sPlayerManager.get()) wallet->SetTotalCoinStatus(eOperation::Add, 50);
}

void MainScreenGUIItemsManager::OnBackButton() {
    // These are the names of instances made from templates. While either one is up the key must
    // not quit the app from beneath it.
    if (scene().find("BonusScreen(Clone)") || scene().find("OptOutPOpUp(Clone)")) return;
    engine::logLine("main screen close ");
    CrossPromotionQuit();
}

void MainScreenGUIItemsManager::OnExitAnimationCompleted() {
    // The coin text stays registered until the exit animation is over, so it can still follow the
    // wallet while the menu moves out.
    if (GUIHandler* gui = interfaceController()) gui->removeCoinTextsObjects(_CoinText.get());
    // Covers exits that did not come through DestroyWithInput; after one that did, this does
    // nothing.
    takeDownMenuSet();
}

}  // namespace game
