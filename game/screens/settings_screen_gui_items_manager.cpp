/*
 * Runs a menu page of switches and buttons: start finds the page's items by name, ties buttons to
 * actions and registers the coin text with the interface controller. Once the entry is done,
 * OnEntryAnimationCompleted makes the batsman and the customisation slot from their templates and
 * hands the slot to the controller, where the bat and player buttons look for it. goBack takes
 * these down again before it loads the main screen, and mbLeaving lets that happen a single time.
 */
#include "game/screens/settings_screen_gui_items_manager.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/host/open_web_address.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/menu_sound_switches.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_showroom.h"

namespace game {

ENGINE_COMPONENT(SettingsScreenGUIItemsManager);

namespace {
/// Hands a web address to the system's browser (the page's own in the web build), never through a shell.
void openInBrowser(const engine::Component& from, const std::string& url) {
    engine::logLine("settings: privacy policy " + url);
    engine::openWebAddress(from.context(), url);
}
}  // namespace

void SettingsScreenGUIItemsManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_PlayerForShop", _PlayerForShop);
    f("_CustomizationSubScreen", _CustomizationSubScreen);
    f("mStrPrivacyPolicyUrl", mStrPrivacyPolicyUrl);
}

void SettingsScreenGUIItemsManager::start() {
    Init();
    instance = this;
    sGameManager = matchController();
    sGUIHandler = interfaceController();
    // A coin text already set is kept; the lookup by name is the fallback. Registering it here is
    // paired with the removal in goBack and OnExitAnimationCompleted.
    if (!_CoinText) _CoinText = object().find("CoinText");
    if (GUIHandler* gui = sGUIHandler.get()) gui->addCoinTextsObjects(_CoinText.get());
    CheckMusicandSound();
    _OptOutText = object().find("OptOutText");
    _OptOutOn = object().find("OptOutOn");
    _OptOutoff = object().find("OptOutOff");
    _mOptOutButtons = {_OptOutText, _OptOutOn, _OptOutoff};
    // Only the build with the listening service offers its opt-out.
    if (ExternalInterfaceHandler::Instance(*this).BuildType() == eEXTERNAL_Build_Type::FreeWithAlphonso) {
        // The two buttons share a place; the one not wanted is switched off again once the entry (which shows
        // every item) is done.
        SetMicButtonStatus();
    } else {
        // OnEntryAnimationCompleted repeats only the microphone choice, so in the other builds
        // these five items get no second hiding there.
        for (const char* name : {"OptOutText", "OptOutOn", "OptOutOnLabel", "OptOutOff", "OptOutOffLabel"})
            hideItem(*this, name);
    }

    auto mic = [this](const char* on) {
        ExternalInterfaceHandler::Instance(*this).SendRequest(
            eEXTERNAL_REQ_TYPE::MicStatus, on,
            [this](eEXTERNAL_REQ_TYPE kind, const std::string& id, const std::string& result) {
                MicCallback(kind, id, result);
            });
    };
    // With the flag off, OptOutOn is the button on show: its tap sends "1", the reply reaches
    // MicCallback, and if the flag has then turned on, OptOutOff takes its place and offers "0".
    onTap("OptOutOn", [mic] { mic("1"); });
    onTap("OptOutOff", [mic] { mic("0"); });
    onTap("PrivacyPolicy", [this] { openInBrowser(*this, mStrPrivacyPolicyUrl); });
    // The argument runs opposite to the item's name: the two On items pass false and the two Off
    // items pass true.
    onTap(kMusicOn, [this] { SetMusicMute(false); });
    onTap(kMusicOff, [this] { SetMusicMute(true); });
    onTap(kSfxOn, [this] { SetSFXMute(false); });
    onTap(kSfxOff, [this] { SetSFXMute(true); });
    onTap("BatChange", [this] { LoadChangeBat(); });
    onTap("PlayerChange", [this] { LoadChangePlayer(); });
    onTap("BackButton", [this] { goBack(); });
}

void SettingsScreenGUIItemsManager::OnEntryAnimationCompleted() {
    if (ExternalInterfaceHandler::Instance(*this).BuildType() == eEXTERNAL_Build_Type::FreeWithAlphonso)
        SetMicButtonStatus();
    // Gives null for an unnamed template, a missing asset library or a template the library does
    // not have; the reference then stays empty and the page carries on without that object.
    auto make = [this](const engine::TemplateRef& t) -> engine::SceneObject* {
        if (t.empty() || !context().assets || !context().assets->hasTemplate(t.name)) return nullptr;
        return &scene().instantiate(t);
    };
    // Both objects are made only while their references are empty, so a second call does not leave
    // a duplicate in the scene.
    if (!mgPlayerRef) mgPlayerRef = make(_PlayerForShop);
    if (!_CustomizationScreenRef) {
        _CustomizationScreenRef = make(_CustomizationSubScreen);
        if (GUIHandler* gui = sGUIHandler.get(); gui && _CustomizationScreenRef)
            gui->_PlayerCustomizationSubScreenManager = _CustomizationScreenRef->getComponent<ScreenManager>();
    }
}

void SettingsScreenGUIItemsManager::CheckMusicandSound() { applyStoredSoundSwitches(*this); }

void SettingsScreenGUIItemsManager::SetMusicMute(bool pStatus) { setMusicSwitch(*this, pStatus); }

void SettingsScreenGUIItemsManager::SetSFXMute(bool bstatus) { setEffectsSwitch(*this, bstatus); }

void SettingsScreenGUIItemsManager::SetMicButtonStatus() {
    // The flag is read afresh on each call, and each item is set explicitly to shown or hidden, so
    // the result does not depend on what was visible before. It needs the references that start
    // looks up.
    const bool micOn = ExternalInterfaceHandler::Instance(*this).IsMicOn();
    // Each button's label goes with it (the two stand in the same place).
    setItemShown(_OptOutoff.get(), micOn);
    setItemShown(object().find("OptOutOffLabel"), micOn);
    setItemShown(_OptOutOn.get(), !micOn);
    setItemShown(object().find("OptOutOnLabel"), !micOn);
}

// The reply's contents are ignored: the buttons follow the hub's flag, so a request that changed
// nothing leaves them as they were.
void SettingsScreenGUIItemsManager::MicCallback(eEXTERNAL_REQ_TYPE, const std::string&, const std::string&) {
    SetMicButtonStatus();
}

namespace {
/// The customisation turns the page's input off while its sub-screen is up: without a slot to show one
/// the page would be left deaf, so nothing happens then.
bool canCustomise(GUIHandler* gui, const char* subScreen) {
    if (gui && gui->slotShows(gui->_PlayerCustomizationSubScreenManager.get(), subScreen)) return true;
    engine::logLine("settings: no customisation slot; the batsman stays as he is");
    return false;
}
}  // namespace

void SettingsScreenGUIItemsManager::LoadChangeBat() {
    if (GUIHandler* gui = sGUIHandler.get(); canCustomise(gui, "BatsSelectionSubScreen")) gui->CreateBatsCustomization();
}

void SettingsScreenGUIItemsManager::LoadChangePlayer() {
    if (GUIHandler* gui = sGUIHandler.get(); canCustomise(gui, "PlayerSelectionSubScreen")) gui->createPlayerCustomization();
}

void SettingsScreenGUIItemsManager::goBack() {
    // The page's own button and the back key both end here, and the flag is not cleared again, so
    // a second press during the exit cannot repeat the teardown or load the main screen twice.
    if (mbLeaving) return;
    mbLeaving = true;
    GUIHandler* gui = sGUIHandler.get();
    if (gui) gui->removeCoinTextsObjects(_CoinText.get());
    if (engine::SceneObject* p = mgPlayerRef.get()) scene().destroy(*p);
    mgPlayerRef.reset();
    // The showroom batsman goes with the page.
    if (ShopShowroom* room = getComponent<ShopShowroom>()) room->close();
    if (ScreenManager* sub = _CustomizationScreenRef ? _CustomizationScreenRef->getComponent<ScreenManager>() : nullptr)
        sub->closeScreenManager();
    _CustomizationScreenRef.reset();
    // This class holds no reference to that batsman, so it is looked for by name in the whole
    // scene; finding none is fine.
    if (engine::SceneObject* shopBatsman = scene().find("batsman_animationShopScreen(Clone)"))
        scene().destroy(*shopBatsman);
    // Whatever the customisation left switched off, the menu takes taps again.
    if (gui) gui->EnableInput();
    if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("MainScreen");
}

void SettingsScreenGUIItemsManager::OnBackButton() { goBack(); }

void SettingsScreenGUIItemsManager::OnExitAnimationCompleted() {
    // Covers an exit that did not come through goBack; after goBack it asks for the same removal a
    // second time.
    if (GUIHandler* gui = sGUIHandler.get()) gui->removeCoinTextsObjects(_CoinText.get());
}

void SettingsScreenGUIItemsManager::onDestroy() {
    // A newer page may have put itself in instance before this one is destroyed, so only its own
    // entry is cleared.
    if (instance.get() == this) instance.reset();
}

}  // namespace game
