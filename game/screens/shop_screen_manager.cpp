/*
 * Runs the shop page, which shows its lists in a separate customisation slot made once the entry
 * is done. start notes whether the shop was opened over another screen; if so that screen is
 * switched off, and showBeneath brings it back when the shop closes or is destroyed. A refused
 * purchase puts a pop-up in front, and update watches the pop-up slot until it is empty before
 * giving the lists back. closeShop is the common way out and picks between uncovering the screen
 * beneath and loading the main screen.
 */
#include "game/screens/shop_screen_manager.h"

#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/gui/screen_manager.h"
#include "game/gui/scroll_and_paging.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/coin_shop_scroll_screen.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_showroom.h"

namespace game {

ENGINE_COMPONENT(ShopScreenManager);

namespace {
// A stored value of exactly 1 under this key makes start hide RemoveAdsText; any other value
// leaves it to Custom.
constexpr const char* kAdsRemovedKey = "Cricket";
}

void ShopScreenManager::fields(engine::Fields& f) {
    TimedPopupGUIItemsManager::fields(f);
    f("_CustomizationSubScreen", _CustomizationSubScreen);
}

void ShopScreenManager::awake() { ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads, ""); }

void ShopScreenManager::start() {
    Init();
    instance = this;
    sGameManager = matchController();
    sGUIHandler = interfaceController();
    if (!_CoinText) _CoinText = object().find("CoinText");
    if (!_TipText) _TipText = object().find("TipText");
    if (!RemoveAdsText) RemoveAdsText = object().find("RemoveAdsText");
    GUIHandler* gui = sGUIHandler.get();
    if (gui) {
        gui->addCoinTextsObjects(_CoinText.get());
        gui->sShopScreenManager = this;
        // Only this origin has a screen to put to sleep. Its slot stops taking taps here, and
        // closeShop has the controller's EnableScreenManager called once the shop has closed.
        if (gui->_ShopCalledScreen == eShopCalledScreen::NotEnoughCoins) {
            sScreenManagerToDisable = gui->readScreenManagerToDisable();
            if (ScreenManager* beneath = sScreenManagerToDisable.get()) {
                beneath->DisableInput();
                // The showroom's wall is painted by its camera, under every screen: the one beneath steps away
                // until the shop has gone.
                if (GUIItemsManager* below = beneath->currentScreen()) {
                    // Remembered before it is switched off, so that showBeneath can reach this
                    // very object later, whatever its slot shows by then.
                    mgHiddenBeneath = &below->object();
                    below->object().setActive(false);
                }
            }
        }
    }
    if (context().store && context().store->getInt(kAdsRemovedKey) == 1) hideItem(*this, "RemoveAdsText");
    Custom();
    onTap("BatChange", [this] { LoadChangeBat(); });
    onTap("PlayerChange", [this] { LoadChangePlayer(); });
    onTap("CoinsButton", [this] { LoadCoinPacks(); });
    onTap("BackButton", [this] { closeShop(); });
}

void ShopScreenManager::Custom() {
    // A second, independent reason to hide the item: the build type decides here, whatever the
    // store says.
    if (buildHasNoPurchases(ExternalInterfaceHandler::Instance(*this).BuildType())) hideItem(*this, "RemoveAdsText");
}

void ShopScreenManager::ActivatedeactiaveRemoveAds() { setItemShown(RemoveAdsText.get(), false); }

void ShopScreenManager::OnEntryAnimationCompleted() {
    // An existing slot is kept, so a repeated call makes no second one. Without a known template
    // the shop opens with no slot, and showInCustomisation then does nothing.
    if (_CustomizationScreenRef || _CustomizationSubScreen.empty() || !context().assets ||
        !context().assets->hasTemplate(_CustomizationSubScreen.name))
        return;
    _CustomizationScreenRef = &scene().instantiate(_CustomizationSubScreen);
    if (GUIHandler* gui = sGUIHandler.get())
        gui->_PlayerCustomizationSubScreenManager = _CustomizationScreenRef->getComponent<ScreenManager>();
}

void ShopScreenManager::showInCustomisation(const char* screen) {
    GUIHandler* gui = sGUIHandler.get();
    ScreenManager* sub = _CustomizationScreenRef ? _CustomizationScreenRef->getComponent<ScreenManager>() : nullptr;
    // The slot is asked first whether it can show this screen; if not, the tap has no effect and
    // the current sub-screen stays.
    if (!gui || !sub || !gui->slotShows(sub, screen)) return;
    sub->LoadScreen(screen);
}

void ShopScreenManager::LoadChangeBat() { showInCustomisation("BatsSelectionSubScreen"); }
void ShopScreenManager::LoadChangePlayer() { showInCustomisation("PlayerSelectionSubScreen"); }
void ShopScreenManager::LoadCoinPacks() { showInCustomisation("CoinSubScreen"); }

void ShopScreenManager::refusedPurchase() {
    GUIHandler* gui = sGUIHandler.get();
    ScreenManager* slot = _screenManager.get();
    // Nothing happens while the shop is leaving or already waiting, or when the shop itself sits
    // in the pop-up slot, since the pop-up needs that slot.
    if (mbLeaving || mbBehindPopUp || !gui || !slot || slot == gui->_PopUpScreenManager.get() || !gui->canShowNotEnoughCoins())
        return;
    mbBehindPopUp = true;
    gui->GenratePopUp(slot);
    // The lists live in a slot of their own, so their input is turned off separately.
    if (ScreenManager* sub = gui->_PlayerCustomizationSubScreenManager.get()) sub->DisableInput();
    showListBeside(false);
}

// A list is drawn by a camera of its own, after the screens: it steps out of sight while a pop-up is in front.
void ShopScreenManager::showListBeside(bool shown) {
    GUIHandler* gui = sGUIHandler.get();
    ScreenManager* sub = gui ? gui->_PlayerCustomizationSubScreenManager.get() : nullptr;
    // Only a paged list is hidden; any other sub-screen is left alone. The page dots are switched
    // separately from the list.
    auto* list = sub ? dynamic_cast<ScrollAndPaging*>(sub->currentScreen()) : nullptr;
    if (!list) return;
    list->object().setActive(shown);
    if (engine::SceneObject* dots = list->pageIndicator()) dots->setActive(shown);
}

void ShopScreenManager::update() {
    TimedPopupGUIItemsManager::update();
    if (!mbBehindPopUp) return;
    // The pop-up, and the bonus screen it may have led to, have gone: the lists take taps again.
    GUIHandler* gui = sGUIHandler.get();
    ScreenManager* pop = gui ? gui->_PopUpScreenManager.get() : nullptr;
    // A missing controller or pop-up slot counts as gone, so the wait ends instead of lasting for
    // good.
    if (pop && pop->currentScreen()) return;
    mbBehindPopUp = false;
    if (ScreenManager* sub = gui ? gui->_PlayerCustomizationSubScreenManager.get() : nullptr) sub->EnableInput();
    showListBeside(true);
}

void ShopScreenManager::closeShop() {
    // The flag also makes refusedPurchase decline from here on, so no pop-up comes up over a
    // closing shop.
    if (mbLeaving) return;
    mbLeaving = true;
    GUIHandler* gui = sGUIHandler.get();
    if (gui) gui->removeCoinTextsObjects(_CoinText.get());
    // The showroom batsman goes with the shop.
    if (ShopShowroom* room = getComponent<ShopShowroom>()) room->close();
    if (ScreenManager* sub = _CustomizationScreenRef ? _CustomizationScreenRef->getComponent<ScreenManager>() : nullptr)
        sub->closeScreenManager();
    _CustomizationScreenRef.reset();
    if (gui && gui->_ShopCalledScreen != eShopCalledScreen::MainMenu) {
        // The screen beneath returns only after the shop has closed. The controller is fetched
        // again inside the callback because that runs later.
        closeScreenThen([this] {
            showBeneath();
            if (GUIHandler* g = sGUIHandler.get()) g->EnableScreenManager();
        });
        // Put back to the default origin, so this visit's value does not carry over to the next
        // opening.
        gui->_ShopCalledScreen = eShopCalledScreen::MainMenu;
        return;
    }
    if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("MainScreen");
}

void ShopScreenManager::OnBackButton() {
    // With a sub-screen up, the back key closes that one first.
    if (GUIHandler* gui = sGUIHandler.get()) {
        ScreenManager* sub = gui->_PlayerCustomizationSubScreenManager.get();
        GUIItemsManager* shown = sub ? sub->currentScreen() : nullptr;
        // The empty screen counts as no sub-screen. With the coin packs up, the first back press
        // closes them; once the slot shows EmptyScreen, the next one closes the shop. The
        // BackButton item skips this step and closes the shop directly.
        if (shown && shown->object().name() != "EmptyScreen(Clone)") {
            gui->closeCustomization();
            return;
        }
    }
    closeShop();
}

void ShopScreenManager::OnExitAnimationCompleted() {
    if (GUIHandler* gui = sGUIHandler.get()) gui->removeCoinTextsObjects(_CoinText.get());
}

// Clearing the reference makes a second call harmless: the close callback and onDestroy may both
// come here. It is also empty when the shop covered nothing.
void ShopScreenManager::showBeneath() {
    if (engine::SceneObject* below = mgHiddenBeneath.get()) below->setActive(true);
    mgHiddenBeneath.reset();
}

void ShopScreenManager::onDestroy() {
    if (instance.get() == this) instance.reset();
    showBeneath();
    // closeShop has already emptied this reference, so this serves a shop destroyed some other
    // way, and a slot already due for destruction is not destroyed twice.
    if (_CustomizationScreenRef && !_CustomizationScreenRef->destroyRequested()) scene().destroy(*_CustomizationScreenRef);
    TimedPopupGUIItemsManager::onDestroy();
}

}  // namespace game
