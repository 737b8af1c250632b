#include "game/screens/coin_shop_scroll_screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/app/log.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "game/platform/external_request_desktop.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_screen_manager.h"

namespace game {

ENGINE_COMPONENT(CoinShopScrollScreen);

namespace {
constexpr const char* kAdsRemovedKey = "Cricket";
// From the free card's place in the packs' grid to the middle of the panel (viewport units at 4:3).
constexpr engine::Vec2 kFreeCardShift{-0.165f, 0.12f};
std::string packItem(int product) { return "Coin" + std::to_string(product) + "BG"; }
}  // namespace

bool buildHasNoPurchases(eEXTERNAL_Build_Type build) {
    return build == eEXTERNAL_Build_Type::Custom || build == eEXTERNAL_Build_Type::CustomWithQuit ||
           build == eEXTERNAL_Build_Type::FreeWithOutIAP;
}

bool CoinShopScrollScreen::platformHasStore() const {
    if (desktopStoreSimulated()) return true;
    const engine::HostBridge* host = engine::HostBridge::find(context());
    return host && std::strcmp(host->platform(), "android") == 0;
}

void CoinShopScrollScreen::start() {
    InitScroll();
    sGameManager = matchController();
    if (GameManager* gm = sGameManager.get()) sPlayerManager = gm->scrPlayerManager;
    if (GUIHandler* gui = interfaceController()) gui->addCoinTextsObjects(object().find("CoinText"));
    mbStoreAvailable = mbStoreAvailable || platformHasStore();
    Custom();
    for (int product = 1; product <= static_cast<int>(kPackCoins.size()); ++product)
        onTap(packItem(product), [this, product] { buy(product); });
    onTap("FreeCoin1BG", [this] { freeCoins(); });
    onTap("BackFromCoins", [] {
        if (GUIHandler* gui = interfaceController()) gui->closeCustomization();
    });
}

void CoinShopScrollScreen::Custom() {
    const bool noPurchases = buildHasNoPurchases(ExternalInterfaceHandler::Instance(*this).BuildType());
    if (noPurchases || !mbStoreAvailable) {
        DisableButtons();
        // The free coins stand alone in the middle of the panel (the items' places are already pulled towards the
        // middle of a wide screen, and so is the shift).
        const engine::Screen& screen = context().screen;
        const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.f;
        const float pull = std::min(1.f, (4.f / 3.f) / aspect);
        for (const char* name : {"FreeCoin1BG", "FreeCoinIcon", "FreeCoinAmount", "FreeCoinPrice"})
            if (engine::SceneObject* o = object().find(name))
                if (auto* entry = o->getComponent<MenuItemEntryAnim>()) {
                    entry->_EndPos.x += kFreeCardShift.x * pull;
                    entry->_EndPos.y += kFreeCardShift.y;
                }
    }
    setScreenText(object().find("StoreNotice"), noPurchases || mbStoreAvailable
                                                     ? std::string()
                                                     : std::string("Coin packs are not available on this platform"));
}

void CoinShopScrollScreen::DisableButtons() {
    // Called as the screen starts: the packs leave the screen for its whole life.
    for (int product = 1; product <= static_cast<int>(kPackCoins.size()); ++product) {
        const std::string n = std::to_string(product);
        for (const std::string& name : {packItem(product), "Coin" + n + "Icon", "Coin" + n + "Amount", "Coin" + n + "Price"})
            hideItem(*this, name);
    }
}

void CoinShopScrollScreen::buy(int product) {
    if (!mbStoreAvailable) {
        engine::logLine("shop: coin packs are not available on this platform");
        return;
    }
    mStrPending = "InApp" + std::to_string(product);
    ExternalInterfaceHandler::Instance(*this).SendRequest(
        eEXTERNAL_REQ_TYPE::InAppConsumable, std::to_string(product),
        [this, life = lifeToken()](eEXTERNAL_REQ_TYPE kind, const std::string& data, const std::string& result) {
            if (life && life->alive) InAppCallBack(kind, data, result);
        });
    if (GUIHandler* gui = interfaceController()) gui->CheckCoinStatus();
}

void CoinShopScrollScreen::freeCoins() {
    mStrPending = "Video1";
    ExternalInterfaceHandler::Instance(*this).SendRequest(
        eEXTERNAL_REQ_TYPE::Show_Video_Ads, "1",
        [this, life = lifeToken()](eEXTERNAL_REQ_TYPE kind, const std::string& data, const std::string& result) {
            if (life && life->alive) InAppCallBack(kind, data, result);
        });
    if (GUIHandler* gui = interfaceController()) gui->CheckCoinStatus();
}

void CoinShopScrollScreen::InAppCallBack(eEXTERNAL_REQ_TYPE reqType, const std::string& strData,
                                         const std::string& result) {
    // One answer per request asked: a repeated or stray status credits nothing.
    const std::string answered = reqType == eEXTERNAL_REQ_TYPE::Show_Video_Ads ? "Video" + strData : "InApp" + strData;
    if (mStrPending.empty() || answered != mStrPending) return;
    mStrPending.clear();
    if (result != "true") return;
    PlayerManager* wallet = sPlayerManager.get();
    int coins = 0;
    if (reqType == eEXTERNAL_REQ_TYPE::Show_Video_Ads && strData == "1") {
        coins = kFreeCoins;
    } else if (reqType == eEXTERNAL_REQ_TYPE::InAppConsumable) {
        const int product = std::atoi(strData.c_str());
        if (product < 1 || product > static_cast<int>(kPackCoins.size())) return;
        coins = kPackCoins[product - 1];
        engine::Store* store = context().store;
        if (store && store->getInt(kAdsRemovedKey) != 1) {
            store->setInt(kAdsRemovedKey, 1);
            if (ShopScreenManager* shop = ShopScreenManager::instance.get()) shop->ActivatedeactiaveRemoveAds();
        }
    }
    if (coins > 0 && wallet) wallet->SetTotalCoinStatus(eOperation::Add, coins);
    if (GUIHandler* gui = interfaceController()) gui->CheckCoinStatus();
}

}  // namespace game
