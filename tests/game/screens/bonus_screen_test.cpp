// The daily spin wheel on its pop-up: the wheel stops with the paid prize under the pointer, coins reach the
// wallet once per spin, the count drops, and after the last spin the countdown starts again; a spin asked for
// while the wheel turns is ignored, and the back key waits for the spin to end.
#include "screens_fixture.h"

#include "engine/storage/store.h"
#include "game/rewards/application_timer.h"
#include "game/rewards/bonus_handler.h"
#include "game/rewards/daily_bonus_handler.h"
#include "game/rewards/spin_wheel_handler.h"
#include "game/screens/bonus_screen_gui_items_manager.h"

using namespace game;
using screens_test::kFrame;
using screens_test::Screens;

namespace {

class BonusScreen : public Screens {
protected:
    void SetUp() override {
        ApplicationTimer::setClock([this] { return clock; });
        build(1);
    }
    void TearDown() override {
        ApplicationTimer::setClock({});
        Screens::TearDown();
    }
    game::ScreenManager* popUp() const { return gui->_PopUpScreenManager.get(); }
    BonusScreenGUIItemsmanager* bonus() const {
        return popUp() ? dynamic_cast<BonusScreenGUIItemsmanager*>(popUp()->currentScreen()) : nullptr;
    }
    DailyBonusHandler* wheel() const { return DailyBonusHandler::mInstance.get(); }
    bool openAndSettle() {
        if (!waitFor("LevelLoadedScreen")) return false;  // the screen the pop-up opens over has settled
        gui->createBonusScreen(mainSlot());
        for (int i = 0; i < 600; ++i) {
            if (bonus() && bonus()->State() == eGUI_ITEMS_MANAGER_STATE::Settled && wheel()) return true;
            frames(1);
        }
        return false;
    }
    /// Runs until the wheel has stopped and the prize has flown (at most 30 s).
    void spinToTheEnd() {
        for (int i = 0; i < 30 / kFrame; ++i) {
            frames(1);
            if (bonus()->mbCanClose) return;
        }
        FAIL() << "the spin never ended";
    }
    engine::Store& store() { return rt->store(); }
    CivilTime clock{2026, 3, 2, 10, 0, 0};
};

TEST_F(BonusScreen, ASpinPaysThePrizeUnderThePointerOnce) {
    ASSERT_TRUE(openAndSettle());
    ASSERT_EQ(store().getInt("RemainingSpins"), 3);
    engine::SceneObject* pointer = wheel()->object().find("Pointer");
    ASSERT_TRUE(pointer);
    int paidBefore = 0;
    for (int spin = 0; spin < 12 && store().getInt("RemainingSpins") > 0; ++spin) {
        const int coins = wallet->GetTotalCoinStatus(), spins = store().getInt("RemainingSpins");
        tap("SpinButton");
        EXPECT_FALSE(bonus()->mbCanClose) << "the back key waits while the wheel turns";
        SpinWheelHandler* spinner = wheel()->mWheel->getComponent<SpinWheelHandler>();
        ASSERT_TRUE(spinner->busy());
        const std::vector<int> order = wheel()->mArrItemArrangement;
        // Wait for the stop, and check the prize paid is the one the pointer shows.
        int selected = 0;
        spinner->mCallBackForSelectedSector = [&, inner = spinner->mCallBackForSelectedSector](int s) {
            selected = s;
            engine::SceneObject* item = wheel()->mArrSpinWheelItems[s - 1].get();
            const engine::Vec3 d = item->transform().position() - wheel()->mWheel->transform().position();
            const engine::Vec3 p = pointer->transform().position() - wheel()->mWheel->transform().position();
            EXPECT_NEAR(std::atan2(d.x, d.y), std::atan2(p.x, p.y), 0.02) << "the prize paid sits under the pointer";
            inner(s);
        };
        spinToTheEnd();
        ASSERT_GE(selected, 1);
        const SpinWheelElements& prize = wheel()->mArrSpinWheelElements[order[selected - 1]];
        const int won = prize.mSpinWheelElementType == SpinWheelElementType::Chips ? prize.SpinWheelElementValue : 0;
        const int extra = prize.mSpinWheelElementType == SpinWheelElementType::FreeSpin ? prize.SpinWheelElementValue : 0;
        EXPECT_EQ(wallet->GetTotalCoinStatus(), coins + won);
        EXPECT_EQ(store().getInt("RemainingSpins"), spins + extra - 1);
        paidBefore += won;
        EXPECT_EQ(textOf("CollectedCoinsText"), "Coins Gained\n" + std::to_string(paidBefore));
        EXPECT_EQ(textOf("RemainingSpinsText"), "Remaining\nSpins : " + std::to_string(spins + extra - 1));
    }
    // The batch is used up: the countdown starts again from now and Spin no longer answers.
    EXPECT_EQ(store().getInt("RemainingSpins"), 0);
    EXPECT_EQ(store().getInt("ISBonusSpinsActive"), 0);
    EXPECT_EQ(ApplicationTimer::savedTime(store()), clock);
    const int coins = wallet->GetTotalCoinStatus();
    tap("SpinButton");
    run(3);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), coins);
    EXPECT_EQ(textOf("TimerText").rfind("Next Spin in \n02:59:", 0), 0u) << textOf("TimerText");
    // Back closes the pop-up, the wheel goes, the screen beneath answers again.
    tap("BackButton");
    run(1);
    EXPECT_FALSE(bonus());
    EXPECT_FALSE(DailyBonusHandler::mInstance);
    EXPECT_TRUE(mainSlot()->isInputEnabled());
}

}  // namespace
