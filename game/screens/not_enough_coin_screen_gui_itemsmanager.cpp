/*
 * Offers a player short of coins a way to the shop or the bonus screen, or back to the screen
 * beneath. Start finds the handlers and items, adapts the text to the build and wires the buttons.
 * The ways that close the pop-up here must also call EnableScreenManager, or the screen beneath
 * would stay without input.
 */
#include "game/screens/not_enough_coin_screen_gui_itemsmanager.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/coin_shop_scroll_screen.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_screen_manager.h"

namespace game {

ENGINE_COMPONENT(NotEnoughCoinScreenGUIItemsmanager);

void NotEnoughCoinScreenGUIItemsmanager::start() {
    Init();
    _sGameManager = matchController();
    _sGUIHANDLER = interfaceController();
    if (!_BuyCoinText) _BuyCoinText = object().find("BuyCoinText");
    if (!_StoreBtn) _StoreBtn = object().find("StoreButton");
    // Runs after the lookups above, because it may rewrite the text found there.
    Custom();
    onTap("StoreButton", [this] { OpenStorePopup(); });
    onTap("BackButton", [this] { closeScreen(); });
    onTap("FreeCoinButton", [this] {
        if (GUIHandler* gui = _sGUIHANDLER.get()) gui->createBonusScreenFromBonus();
    });
}

void NotEnoughCoinScreenGUIItemsmanager::Custom() {
    if (buildHasNoPurchases(ExternalInterfaceHandler::Instance(*this).BuildType())) {
        hideItem(*this, "StoreButton");
        hideItem(*this, "StoreLabel");
        setScreenText(_BuyCoinText.get(), "\t\tPlay More To Earn\n\tor");
    }
}

void NotEnoughCoinScreenGUIItemsmanager::OpenStorePopup() {
    // Over the shop itself the store is the shop's own coin packs, beneath this pop-up.
    if (ShopScreenManager* shop = ShopScreenManager::instance.get(); shop && shop->waitsBehindPopUp()) {
        // The shop is held by reference and looked up again once the follow-up runs, since it may
        // have gone while the pop-up closes. Input is given back before the coin packs are loaded.
        engine::Ref<ShopScreenManager> beneath = shop;
        closeScreenThen([this, beneath] {
            if (GUIHandler* gui = _sGUIHANDLER.get()) gui->EnableScreenManager();
            if (ShopScreenManager* s = beneath.get()) s->LoadCoinPacks();
        });
        return;
    }
    // With no shop waiting beneath, the GUI handler takes over the change from this pop-up to the
    // shop.
    if (GUIHandler* gui = _sGUIHANDLER.get()) gui->LoadShopFromNotEnoughCoinsPopUp();
}

void NotEnoughCoinScreenGUIItemsmanager::closeScreen() {
    closeScreenThen([this] {
        if (GUIHandler* gui = _sGUIHANDLER.get()) gui->EnableScreenManager();
    });
}

void NotEnoughCoinScreenGUIItemsmanager::OnBackButton() { closeScreen(); }

}  // namespace game
