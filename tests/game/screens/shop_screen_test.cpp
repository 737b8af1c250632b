// The shop: a bat the wallet cannot pay is refused (the coin counter pulses, nothing is taken, the bat stays
// locked), one it can pay is bought with one tap and worn with a second; the bats page by drag and flick and the
// showroom batsman holds the bat looked at; a coin pack is credited once even when
// the store's answer arrives twice, a failed purchase grants nothing, and without a store the packs cannot be
// bought at all. The not-enough-coins pop-up leads to the shop and back to the screen beneath; the showroom
// goes with the shop.
#include "screens_fixture.h"

#include <cstdlib>

#include "engine/storage/store.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/external_request_desktop.h"
#include "game/screens/coin_shop_scroll_screen.h"
#include "game/screens/player_selection_screen.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_screen_manager.h"
#include "game/screens/shop_showroom.h"
#include "game/play/player_anim_controll.h"
#include "engine/render/mesh_renderer.h"

using namespace game;
using screens_test::Screens;

namespace {

class Shop : public Screens {
protected:
    void SetUp() override {
        build(0, false, [this] { rt->context().options.screen = "ShopScreen"; });
        ASSERT_TRUE(waitFor("ShopScreen"));
        run(0.2);
    }
    ScreenManager* customisation() const { return gui->_PlayerCustomizationSubScreenManager.get(); }
    GUIItemsManager* sub() const { return customisation() ? customisation()->currentScreen() : nullptr; }
    bool subShows(const std::string& name) {
        for (int i = 0; i < 300; ++i) {
            if (sub() && sub()->object().name() == name + "(Clone)" && sub()->State() == eGUI_ITEMS_MANAGER_STATE::Settled)
                return true;
            frames(1);
        }
        return false;
    }
    engine::Store& store() { return rt->store(); }
    /// Whether the pop-up slot comes to show `name`, settled.
    bool popShows(const std::string& name) {
        ScreenManager* pop = gui->_PopUpScreenManager.get();
        for (int i = 0; i < 300 && pop; ++i) {
            GUIItemsManager* s = pop->currentScreen();
            if (s && s->object().name() == name + "(Clone)" && s->State() == eGUI_ITEMS_MANAGER_STATE::Settled) return true;
            frames(1);
        }
        return false;
    }
};

TEST_F(Shop, ARefusedBatTakesNothingAndABoughtOneIsWornWithASecondTap) {
    tap("BatChange");
    ASSERT_TRUE(subShows("BatsSelectionSubScreen"));
    auto* screen = dynamic_cast<PlayerSelectionScreen*>(sub());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->_Pages, static_cast<int>(wallet->BatType.size())) << "a page for every bat";
    EXPECT_EQ(screen->curIndex, wallet->_CurBatIndex) << "the list opens on the worn bat";
    // The dearest bat: far more than the 200 starting coins.
    const int last = static_cast<int>(wallet->BatType.size()) - 1;
    screen->showEntry(last);
    run(0.4);
    ASSERT_EQ(screen->curIndex, last);
    const Bat& dear = wallet->BatType[last];
    ASSERT_GT(dear.PurchasedCoinRequired, wallet->GetTotalCoinStatus());
    EXPECT_EQ(textOf(screen->itemOf(last, "Name")), dear.BatName);
    tap(screen->itemOf(last, "Button"));
    EXPECT_TRUE(gui->mbIsAnimating) << "the coin counter pulses";
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200);
    EXPECT_EQ(wallet->BatType[last].eStatusType, eStatus::locked);
    // The not-enough-coins pop-up comes over the shop; its store is the shop's own coin packs.
    ASSERT_TRUE(popShows("NotEnoughCoinScreen"));
    ScreenManager* pop = gui->_PopUpScreenManager.get();
    EXPECT_FALSE(customisation()->isInputEnabled()) << "the list waits behind the pop-up";
    EXPECT_FALSE(screen->object().activeSelf()) << "the list, drawn by its own camera, is not drawn over the pop-up";
    tap("StoreButton");
    ASSERT_TRUE(subShows("CoinSubScreen"));
    run(0.3);
    EXPECT_FALSE(pop->currentScreen());
    EXPECT_TRUE(customisation()->isInputEnabled());
    EXPECT_TRUE(mainSlot()->isInputEnabled());
    EXPECT_EQ(showing(), "ShopScreen(Clone)") << "one shop, not a second one over it";
    tap("BatChange");
    ASSERT_TRUE(subShows("BatsSelectionSubScreen"));
    screen = dynamic_cast<PlayerSelectionScreen*>(sub());
    ASSERT_TRUE(screen);

    // The first bat the wallet can pay: bought with one tap, worn with a second.
    int index = 0;
    while (index < last && (wallet->BatType[index].eStatusType != eStatus::locked || wallet->BatType[index].PurchasedCoinRequired > 200))
        ++index;
    const Bat bat = wallet->BatType[index];
    ASSERT_EQ(bat.eStatusType, eStatus::locked);
    screen->showEntry(index);
    run(0.6);
    tap(screen->itemOf(index, "Button"));
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200 - bat.PurchasedCoinRequired);
    EXPECT_EQ(wallet->BatType[index].eStatusType, eStatus::Purchased);
    EXPECT_EQ(textOf(screen->itemOf(index, "Label")), "USE");
    tap(screen->itemOf(index, "Button"));
    EXPECT_EQ(wallet->BatType[index].eStatusType, eStatus::Active);
    EXPECT_EQ(wallet->BatScorePercentage(), bat.ScorePercentage) << "the next round's bat bonus";
    EXPECT_EQ(textOf(screen->itemOf(index, "Label")), "IN USE");
    EXPECT_EQ(textOf(screen->itemOf(0, "Label")), "USE") << "the bat worn before is put back";
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200 - bat.PurchasedCoinRequired) << "wearing is free";
}

// The list follows the finger: a drag turns one page and is no tap on the card under it, a quick flick
// carries the list on by more, and the showroom batsman holds the bat on the page in front.
TEST_F(Shop, TheBatsPageByDragAndFlickAndTheShowroomFollows) {
    tap("BatChange");
    ASSERT_TRUE(subShows("BatsSelectionSubScreen"));
    auto* screen = dynamic_cast<PlayerSelectionScreen*>(sub());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->curIndex, 0);
    auto* room = rt->scene().findComponent<ShopShowroom>();
    ASSERT_TRUE(room && room->figure()) << "a batsman stands in the showroom";
    const engine::Vec2 at = centreOf(screen->itemOf(0, "Button"));
    const int before = wallet->GetTotalCoinStatus();
    auto drag = [&](float pixels, int frames) {
        rt->input().pressTouch(0, at);
        this->frames(1);
        for (int i = 1; i <= frames; ++i) {
            rt->input().moveTouch(0, at - engine::Vec2{pixels * static_cast<float>(i) / static_cast<float>(frames), 0});
            this->frames(1);
        }
        rt->input().releaseTouch(0, at - engine::Vec2{pixels, 0});
        this->frames(2);
        run(0.6);
    };
    drag(120, 20);  // slowly, over a third of a second
    EXPECT_EQ(screen->curIndex, 1) << "a drag turns one page";
    EXPECT_EQ(wallet->GetTotalCoinStatus(), before) << "a drag over a buy button buys nothing";
    EXPECT_EQ(wallet->BatType[0].eStatusType, eStatus::Active);
    const std::string& texture = wallet->BatType[1].BatTexture;
    const auto* blade = room->figure()->_BatMesh ? room->figure()->_BatMesh->getComponent<engine::MeshRenderer>() : nullptr;
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->material().texture, texture) << "the showroom holds the bat looked at";
    drag(120, 3);  // the same distance, flicked
    EXPECT_GT(screen->curIndex, 2) << "a flick carries the list on";
    EXPECT_TRUE(itemShown(rt->scene().find(screen->itemOf(screen->curIndex, "Button"))));
    // The card's X puts the list away: the showroom wears the worn bat again.
    tap(screen->itemOf(screen->curIndex, "Close"));
    run(0.8);
    EXPECT_FALSE(rt->scene().find("BatsSelectionSubScreen(Clone)"));
    EXPECT_EQ(blade->material().texture, wallet->BatTexture());
}

TEST_F(Shop, ACoinPackIsCreditedOnceAndOnlyForASuccess) {
    tap("CoinsButton");
    ASSERT_TRUE(subShows("CoinSubScreen"));
    auto* coins = dynamic_cast<CoinShopScrollScreen*>(sub());
    ASSERT_TRUE(coins);
    // No store on this platform: the packs are not offered and a tap buys nothing.
    EXPECT_FALSE(coins->mbStoreAvailable);
    EXPECT_EQ(textOf("StoreNotice"), "Coin packs are not available on this platform");
    EXPECT_FALSE(itemShown(rt->scene().find("Coin3BG")));
    coins->InAppCallBack(eEXTERNAL_REQ_TYPE::InAppConsumable, "3", "true");
    run(0.2);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200) << "an answer to nothing asked grants nothing";

    // With a store (simulated): a success is credited once, however often its status arrives.
    setenv(game::kSimulateStoreVariable, "1", 1);
    tap("BackFromCoins");
    run(0.5);
    tap("CoinsButton");
    ASSERT_TRUE(subShows("CoinSubScreen"));
    coins = dynamic_cast<CoinShopScrollScreen*>(sub());
    ASSERT_TRUE(coins && coins->mbStoreAvailable);
    EXPECT_TRUE(itemShown(rt->scene().find("Coin3BG")));
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(rt->scene());
    tap("Coin3BG");
    run(0.2);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200 + 5000);
    hub.Receiver("InApp_Consumable_true");  // the same status once more
    coins->InAppCallBack(eEXTERNAL_REQ_TYPE::InAppConsumable, "3", "true");
    run(0.2);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200 + 5000);
    EXPECT_EQ(store().getInt("Cricket"), 1) << "any coin pack removes the ads";

    // A purchase the store refuses (the desktop's own answer without a simulated store) grants nothing, not
    // even when a stray success follows.
    unsetenv(game::kSimulateStoreVariable);
    coins->buy(4);
    coins->InAppCallBack(eEXTERNAL_REQ_TYPE::InAppConsumable, "4", "true");
    run(0.2);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), 200 + 5000);
}

TEST_F(Shop, NotEnoughCoinsLeadsToTheShopAndBack) {
    auto* room = rt->scene().findComponent<ShopShowroom>();
    ASSERT_TRUE(room && room->figure() && room->mgCamera);
    engine::Ref<engine::SceneObject> figure = &room->figure()->object(), camera = room->mgCamera;
    gui->_ShopCalledScreen = eShopCalledScreen::MainMenu;
    tap("BackButton");
    ASSERT_TRUE(waitFor("MainScreen"));
    EXPECT_FALSE(figure) << "the showroom batsman goes with the shop";
    EXPECT_FALSE(camera);
    gui->GenratePopUp(mainSlot());
    ScreenManager* pop = gui->_PopUpScreenManager.get();
    ASSERT_TRUE(popShows("NotEnoughCoinScreen"));
    EXPECT_FALSE(mainSlot()->isInputEnabled());
    tap("StoreButton");
    ASSERT_TRUE(popShows("ShopScreen"));
    EXPECT_EQ(gui->_ShopCalledScreen, eShopCalledScreen::NotEnoughCoins);
    engine::SceneObject* menu = mainSlot()->currentScreen() ? &mainSlot()->currentScreen()->object() : nullptr;
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->activeSelf()) << "the screen beneath is put away behind the showroom";
    run(0.3);
    tap("BackButton");
    run(1.5);
    EXPECT_FALSE(pop->currentScreen());
    EXPECT_TRUE(mainSlot()->isInputEnabled()) << "the screen beneath takes taps again";
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(showing(), "MainScreen(Clone)");
}

}  // namespace
