#pragma once
// "CoinSubScreen", the coin packs of the shop: seven packs bought through the host's store ("Coin1BG" ...
// "Coin7BG", product "1" ... "7") and free coins for a rewarded video ("FreeCoin1BG"). A pack is credited only
// when the store answers "true" for a purchase this screen asked for, and only once however often the answer
// arrives; a failed or cancelled purchase grants nothing. Where the platform has no store (the desktop and web
// hosts) the packs show as not available, unless the store is simulated for development. The packs are a list
// like the shop's others; today they fit on one page, so the list stands still (authored `_ScrollType`).
#include <array>
#include <string>

#include "engine/scene/ref.h"
#include "game/gui/scroll_and_paging.h"
#include "game/platform/external_request_type.h"

namespace game {

class GameManager;
class PlayerManager;

/// The build types without in-app purchases (the shop's remove-ads text, the packs and the store button go).
bool buildHasNoPurchases(eEXTERNAL_Build_Type build);

class CoinShopScrollScreen : public ScrollAndPaging {
public:
    static constexpr std::array<int, 7> kPackCoins{1000, 3000, 5000, 7000, 9000, 11000, 15000};
    static constexpr int kFreeCoins = 50;
    /// Environment variable that, set to 1, simulates a store on platforms without one (development only).

    engine::Ref<PlayerManager> sPlayerManager;
    engine::Ref<GameManager> sGameManager;
    /// Whether coin packs can be bought here (the host has a store, or one is simulated).
    bool mbStoreAvailable = false;

    /// Whether this run's platform sells coin packs.
    bool platformHasStore() const;
    /// Asks the store for pack `product` (1 to 7); nothing without a store.
    void buy(int product);
    void InAppCallBack(eEXTERNAL_REQ_TYPE reqType, const std::string& strData, const std::string& result);
    void DisableButtons();
    void Custom();

    void start() override;

private:
    void freeCoins();
    std::string mStrPending;  // the request waiting for its answer ("" none): answered once
};

}  // namespace game
