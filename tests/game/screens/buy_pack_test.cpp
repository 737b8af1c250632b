// Buying a locked pack: the unlock is stored, the price taken, and the level selection switches to the tab of
// the pack's position within its country; short of coins nothing changes.
#include "screens_fixture.h"

#include "engine/storage/store.h"
#include "game/screens/pack_tabs.h"

namespace {

// Stands in for the level selection screen and notes which tab was asked for, as 0 to 2, with -1
// for no call. The interface controller finds it through its LevelSelectionScreen reference. The
// tests then set a pack's price and the wallet, choose the pack, call BuyPack and compare the tab,
// the coins and the lock.
struct RecordingTabs : engine::Component, game::IPackTabs {
    int selected = -1;
    void SetPack1Tab() override { selected = 0; }
    void SetPack2Tab() override { selected = 1; }
    void SetPack3Tab() override { selected = 2; }
};

class BuyPack : public screens_test::Screens {
protected:
    // Call it after build(), which creates the scene and the controller used here. The scene owns
    // the returned component.
    RecordingTabs* openLevelSelection() {
        auto& o = rt->scene().createObject("LevelSelectionScreen");
        gui->LevelSelectionScreen = &o;
        return &o.addComponent<RecordingTabs>();
    }
};

TEST_F(BuyPack, SwitchesToTheTabOfThePacksPosition) {
    build();
    RecordingTabs* tabs = openLevelSelection();
    auto& packs = gui->catalogue()._PackDetails;
    struct Case {
        int pack, tab;
    };
    // Packs come in threes, one group per country, so the tab is the index modulo 3: pack 7 is
    // second in its group of 6 to 8 and gives tab 1.
    for (Case c : {Case{4, 1}, Case{1, 1}, Case{2, 2}, Case{8, 2}, Case{7, 1}, Case{5, 2}}) {
        SCOPED_TRACE(c.pack);
        // Neighbouring cases can expect the same tab, so a value left from the last purchase would
        // hide a missing call.
        tabs->selected = -1;
        packs[c.pack]._CoinsRequiredForUnlocking = 100;
        wallet->SetTotalCoinStatus(game::eOperation::Add, 100);
        const int before = wallet->GetTotalCoinStatus();
        gui->_LoadedPackForLockingState = c.pack;
        EXPECT_TRUE(gui->BuyPack());
        EXPECT_EQ(tabs->selected, c.tab);
        EXPECT_EQ(wallet->GetTotalCoinStatus(), before - 100);
        EXPECT_EQ(rt->context().store->getInt(packs[c.pack]._PlayerPrefForStoring), 1);
        EXPECT_EQ(packs[c.pack]._PackLockState, game::ePackLockState::Unlocked);
    }
}

TEST_F(BuyPack, ShortOfCoinsKeepsTheTabAndTheLock) {
    build();
    RecordingTabs* tabs = openLevelSelection();
    auto& pack = gui->catalogue()._PackDetails[4];
    // One coin more than the wallet holds, the smallest shortfall.
    pack._CoinsRequiredForUnlocking = wallet->GetTotalCoinStatus() + 1;
    const int before = wallet->GetTotalCoinStatus();
    gui->_LoadedPackForLockingState = 4;
    EXPECT_FALSE(gui->BuyPack());
    EXPECT_EQ(tabs->selected, -1);
    EXPECT_EQ(wallet->GetTotalCoinStatus(), before);
    EXPECT_EQ(pack._PackLockState, game::ePackLockState::Locked);
}

}  // namespace
