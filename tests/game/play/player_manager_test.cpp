// The wallet, the players and bats, and the first-launch defaults, on a store kept on disk across restarts of
// the game: 200 coins once, a wallet that never goes below zero, the shop's buy-then-wear steps with their
// once-only flags, and garbage in the store read as the nearest safe value.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/rewards/application_timer.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// The constructor only picks a name from two random numbers, so parallel runs do not share a
// store; it creates nothing on disk. Tests declare it before any Launch, so the runtime using the
// folder is destroyed first and the folder is removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("street-wallet-" + std::to_string(rd()) + std::to_string(rd()));
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The texture name is derived from the player's name, so "A" gives "kit_A" and a test can tell
// whose texture the manager returns.
Player player(std::string name, int price, eStatus s) {
    Player p;
    p.PlayerName = name;
    p.PurchasedCoinRequired = price;
    p.PlayerTexture = "kit_" + name;
    p.eStatusType = s;
    return p;
}

Bat bat(std::string name, int price, int percent, eStatus s) {
    Bat b;
    b.BatName = name;
    b.PurchasedCoinRequired = price;
    b.ScorePercentage = percent;
    b.BatTexture = "bat_" + name;
    b.eStatusType = s;
    return b;
}

// One launch of the game scene's match controller object: the data-save device and the player manager with a
// small catalogue (A worn, B 100, C 300; bat W worn, X 100 for 10 %, Y 500 for 20 %).
struct Launch {
    // The object stays inactive until the catalogue and the achievement callback are set, so the
    // components come to life with both in place. The single frame then lets them start before a
    // test looks at them.
    explicit Launch(const fs::path& dir) : rt(config(dir)) {
        auto& o = rt.scene().createObject("GameManager");
        o.setActive(false);
        device = &o.addComponent<DataSaveDevice>();
        pm = &o.addComponent<PlayerManager>();
        pm->Playertype = {player("A", 0, eStatus::Active), player("B", 100, eStatus::locked),
                          player("C", 300, eStatus::locked)};
        pm->BatType = {bat("W", 0, 0, eStatus::Active), bat("X", 100, 10, eStatus::locked),
                       bat("Y", 500, 20, eStatus::locked)};
        // The callback captures this, so a Launch has to stay where it was constructed.
        pm->onAchievement = [this](const std::string& id) { achievements.push_back(id); };
        o.setActive(true);
        rt.frame(1.0 / 60);
    }
    static engine::RuntimeConfig config(const fs::path& dir) {
        engine::RuntimeConfig c;
        c.dataDir = dir;
        return c;
    }
    engine::Store& store() { return rt.store(); }
    // A status is stored as a one-digit string: "0" locked, "1" bought, "2" worn. Tests join
    // several of them into one string in catalogue order.
    std::string batStatus(const std::string& n) { return store().getString(PlayerManager::batStatusKey(n)); }
    std::string playerStatus(const std::string& n) { return store().getString(PlayerManager::playerStatusKey(n)); }

    engine::Runtime rt;
    // Both pointers refer to components owned by the scene inside rt and are valid only as long as
    // it is.
    DataSaveDevice* device = nullptr;
    PlayerManager* pm = nullptr;
    std::vector<std::string> achievements;
};

// Writes keys into the store of `dir` as an earlier launch would have left them.
void seed(const fs::path& dir, const std::function<void(engine::Store&)>& write) {
    // The store is opened without a runtime and released on return, before a Launch opens the same
    // folder. firstTime is set before the callback runs, so the launch counts as a later one and a
    // test can still overwrite the value.
    auto s = engine::Store::open(dir);
    s->setInt("firstTime", 1);
    write(*s);
}

TEST(PlayerManagerTest, FirstLaunchWritesTheDefaultsOnce) {
    TempDir dir;
    {
        // The inner scope destroys the first runtime before the second opens the same folder,
        // which is what makes this a restart.
        Launch first(dir.path());
        // The device keeps the value it found at launch, 0, while the store already holds 1 for
        // the next launch.
        EXPECT_EQ(first.device->firstTime, 0);
        ASSERT_TRUE(first.pm->ready());
        EXPECT_EQ(first.pm->GetTotalCoinStatus(), 200);
        EXPECT_EQ(first.store().getInt("firstTime"), 1);
        EXPECT_EQ(first.store().getInt("RemainingSpins"), 3);
        EXPECT_EQ(first.store().getInt("ISBonusSpinsActive"), 1);
        EXPECT_TRUE(first.store().hasKey(ApplicationTimer::saveYearKey));
        // These are three statuses joined, not the coins: A worn "2", B locked "0", C locked "0".
        EXPECT_EQ(first.playerStatus("A") + first.playerStatus("B") + first.playerStatus("C"), "200");
        EXPECT_EQ(first.batStatus("W") + first.batStatus("X") + first.batStatus("Y"), "200");
        EXPECT_EQ(first.pm->PlayerTexture(), "kit_A");
        EXPECT_EQ(first.pm->BatTexture(), "bat_W");
        // Both values are moved off their defaults, so writing the defaults again would show: 200
        // - 30 leaves 170, and 1 spin differs from 3.
        first.pm->SetTotalCoinStatus(eOperation::Substract, 30);
        first.store().setInt("RemainingSpins", 1);
    }
    Launch second(dir.path());
    EXPECT_EQ(second.device->firstTime, 1);
    EXPECT_EQ(second.pm->GetTotalCoinStatus(), 170) << "the starting coins come once";
    EXPECT_EQ(second.store().getInt("RemainingSpins"), 1);
}

TEST(PlayerManagerTest, TheWalletNeverGoesBelowZero) {
    // Taking all 200 coins is allowed and leaves 0, while 201 is refused whole rather than cut
    // down. Negative amounts are refused both ways, since subtracting -5 would otherwise add 5.
    // Adding INT_MAX to 200 would overflow, so the wallet stops at INT_MAX and still reports a
    // change.
    struct Case {
        eOperation op;
        int amount;
        bool changed;
        int after;
    } cases[] = {
        {eOperation::Substract, 50, true, 150}, {eOperation::Substract, 200, true, 0},
        {eOperation::Substract, 201, false, 200}, {eOperation::Substract, -5, false, 200},
        {eOperation::Add, -5, false, 200},        {eOperation::Add, INT_MAX, true, INT_MAX},
    };
    engine::LogCapture log(false);
    TempDir dir;
    Launch game(dir.path());
    int told = -1;
    game.pm->onWalletChanged = [&](int coins) { told = coins; };
    for (const Case& c : cases) {
        // Writing straight to the store resets each case to 200 without going through the manager,
        // so no case depends on the one before.
        game.store().setInt("TotalCoin", 200);
        EXPECT_EQ(game.pm->SetTotalCoinStatus(c.op, c.amount), c.changed) << c.amount;
        EXPECT_EQ(game.pm->GetTotalCoinStatus(), c.after) << c.amount;
        // After a refused change told still holds the balance from an earlier case, so it is
        // compared only when the wallet changed.
        if (c.changed) {
            EXPECT_EQ(told, c.after);
        }
    }
}

TEST(PlayerManagerTest, BuyingThenWearingABatAndItsBonusAfterARestart) {
    TempDir dir;
    {
        Launch game(dir.path());
        EXPECT_FALSE(game.pm->PurchaseBat("Y")) << "500 coins are more than the wallet holds";
        EXPECT_EQ(game.batStatus("Y"), "0");
        EXPECT_TRUE(game.pm->PurchaseBat("X"));
        // The refused purchase of Y took nothing, so only X's price is missing: 200 - 100 = 100.
        EXPECT_EQ(game.pm->GetTotalCoinStatus(), 100);
        EXPECT_EQ(game.batStatus("X"), "1");
        EXPECT_EQ(game.pm->BatScorePercentage(), 0) << "bought, not yet worn";

        // Wearing X also moves W from "2" back to "1": one bat is worn at a time, and the one
        // taken off stays bought.
        game.pm->ActivateAndUnlockBat("X");
        EXPECT_EQ(game.batStatus("X"), "2");
        EXPECT_EQ(game.batStatus("W"), "1");
        EXPECT_EQ(game.pm->BatScorePercentage(), 10);
        EXPECT_EQ(game.pm->_CurBatIndex, 1);
        EXPECT_EQ(game.pm->BatTexture(), "bat_X");
        // The trailing space is part of the key; without it the lookup would miss the flag.
        EXPECT_EQ(game.store().getInt("MASTER BLASTER "), 1);

        game.pm->ActivateAndUnlockBat("W");  // back to the first bat: the flag is not raised again
        EXPECT_EQ(game.pm->BatScorePercentage(), 0);
        game.pm->ActivateAndUnlockBat("X");
        // X was put on twice but the achievement was reported once, because the stored flag was
        // already raised the second time.
        EXPECT_EQ(game.achievements, std::vector<std::string>{"4"});
    }
    Launch again(dir.path());
    EXPECT_EQ(again.pm->BatScorePercentage(), 10);
    EXPECT_EQ(again.pm->_CurBatIndex, 1);
    // The catalogue sets W as worn at each launch, so Purchased here shows that the stored status
    // overrides the catalogue's.
    EXPECT_EQ(again.pm->BatType[0].eStatusType, eStatus::Purchased);
}

TEST(PlayerManagerTest, WearingPlayersAndPressingTheWornOneAgain) {
    TempDir dir;
    Launch game(dir.path());
    // The balance is 100 from here to the end, which shows that wearing a player takes no coins
    // itself.
    game.store().setInt("TotalCoin", 100);
    game.pm->ActivateAndUnlockPlayer("B");  // the caller has taken the price
    game.pm->ActivateAndUnlockPlayer("B");
    // A is bought "1", B worn "2", C locked "0"; the second press on B left it worn.
    EXPECT_EQ(game.playerStatus("A") + game.playerStatus("B") + game.playerStatus("C"), "120");
    EXPECT_EQ(game.pm->PlayerTexture(), "kit_B");
    EXPECT_EQ(game.store().getInt("CHAMELEON"), 1);

    // The texture is spoiled on purpose, so the next check passes only if pressing the worn player
    // applies it again.
    game.pm->tPlayertexture = "something else";
    game.pm->ActivateAndUnlockPlayer("B");
    EXPECT_EQ(game.pm->PlayerTexture(), "kit_B");
    EXPECT_EQ(game.playerStatus("A") + game.playerStatus("B") + game.playerStatus("C"), "120");
    EXPECT_EQ(game.achievements, std::vector<std::string>{"3"});

    // C costs 300 against 100 coins. An unknown name is refused in the same way, and wearing one
    // leaves the wallet alone.
    EXPECT_FALSE(game.pm->PurchasePlayer("C"));
    EXPECT_FALSE(game.pm->PurchasePlayer("Nobody"));
    game.pm->ActivateAndUnlockPlayer("Nobody");
    EXPECT_EQ(game.pm->GetTotalCoinStatus(), 100);
}

TEST(PlayerManagerTest, GarbageInTheStoreIsReadAsTheNearestSafeValue) {
    engine::LogCapture log(false);
    TempDir dir;
    seed(dir.path(), [](engine::Store& s) {
        s.setInt("TotalCoin", -50);
        s.setString("Bat.eStatusY", "9");       // would unlock the best bat
        s.setString("Bat.eStatusX", "2");       // two bats worn
        s.setString("Bat.eStatusW", "2");
        s.setString("Player.eStatusA", "junk");  // the worn player unreadable: none worn
        s.setString("Player.eStatusB", "1");
        s.setInt("PlayerSelection", 7);
    });
    Launch game(dir.path());
    EXPECT_EQ(game.pm->GetTotalCoinStatus(), 0);
    EXPECT_EQ(game.pm->BatType[2].eStatusType, eStatus::locked);
    EXPECT_EQ(game.batStatus("Y"), "0");
    // W and X are both stored as worn; the earlier one in the catalogue, W at index 0, keeps its
    // place and X drops to bought.
    EXPECT_EQ(game.pm->_CurBatIndex, 0);
    EXPECT_EQ(game.batStatus("X"), "1");
    EXPECT_EQ(game.pm->_CurPlayerIndex, 0) << "the free default player is worn again";
    EXPECT_EQ(game.playerStatus("A"), "2");
    EXPECT_EQ(game.playerStatus("B"), "1");
    EXPECT_EQ(game.playerStatus("C"), "0") << "a missing status reads as the catalogue's default";
    // The stored selection 7 lies outside the three players, and is rewritten to match the player
    // really worn.
    EXPECT_EQ(game.device->getFlagFromDevice("PlayerSelection"), 0);
    EXPECT_EQ(game.device->getFlagFromDevice("BatSelection"), 0);
    EXPECT_TRUE(log.contains("\"TotalCoin\" holds -50"));
    EXPECT_TRUE(log.contains("\"Bat.eStatusY\" is not a status"));

    game.store().setString("TotalCoin", "lots");
    EXPECT_EQ(game.pm->GetTotalCoinStatus(), 0);
    EXPECT_TRUE(log.contains("does not hold a whole number"));
}

TEST(PlayerManagerTest, AnOddFirstTimeValueKeepsTheProgress) {
    engine::LogCapture log(false);
    TempDir dir;
    seed(dir.path(), [](engine::Store& s) {
        s.setInt("firstTime", 5);
        s.setInt("TotalCoin", 40);
        s.setString("Bat.eStatusX", "2");
    });
    Launch game(dir.path());
    // Any value but 0 would be wrong to treat as a first launch here: 5 is read as 1, so the 40
    // coins are not replaced by the starting 200.
    EXPECT_EQ(game.device->firstTime, 1);
    EXPECT_EQ(game.pm->GetTotalCoinStatus(), 40);
    // W has no stored status and is worn by the catalogue's default, yet X, stored as worn, wins
    // and gives its 10 percent.
    EXPECT_EQ(game.pm->BatScorePercentage(), 10);
    EXPECT_EQ(game.store().getInt("firstTime"), 1);
}

}  // namespace
