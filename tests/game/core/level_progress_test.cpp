// Stored level progress: first launch, reading back, pack unlocking by stars and by key, and the coins of a
// won level (first-time coins only when the stars improve).
#include <gtest/gtest.h>

#include "engine/storage/store.h"
#include "game/core/level_progress.h"
#include "game/core/level_store_keys.h"

using namespace game;

namespace {

// Builds a small catalogue in memory so the expected coins and stars do not depend on the shipped
// files. LevelIndex is one-based while the vector is zero-based, so level 31 sits at index 30.
LevelCatalogueData catalogue() {
    LevelCatalogueData c;
    c._LevelsDetails.resize(kLevelCount);
    for (int i = 0; i < kLevelCount; ++i) c._LevelsDetails[i].LevelIndex = i + 1;
    c._PackDetails.resize(kPackCount);
    for (int p = 0; p < kPackCount; ++p) {
        c._PackDetails[p]._PlayerPrefForStoring = "Pack" + std::to_string(p);
        c._PackDetails[p]._StarsNeededInPrevLevel = 5;
    }
    c.sCoinDetailsFirstTime.assign(3, CoinDetails{"first", 10, 20, 30, 50});
    // The middle row gets values ten times larger, so a payout taken from the wrong pack position
    // shows at once: two stars pay 200 here and 20 in the other rows.
    c.sCoinDetailsFirstTime[1] = CoinDetails{"first", 100, 200, 300, 60};
    c.sCoinDetailsReplayTime.assign(3, CoinDetails{"replay", 1, 2, 3, 40});
    return c;
}

std::vector<ePackLockState> locks(const LevelCatalogueData& c) {
    std::vector<ePackLockState> out;
    for (const auto& p : c._PackDetails) out.push_back(p._PackLockState);
    return out;
}

}  // namespace

TEST(LevelProgress, FirstLaunchThenStarsOpenTheNextPackAndPersist) {
    auto store = engine::Store::inMemory();
    // The key is written before InitPrefsValue(0), so the test also proves that first-launch setup
    // keeps an already stored pack key.
    store->setInt("Pack7", 1);  // bought earlier
    LevelCatalogueData cat = catalogue();
    LevelProgress progress(cat, *store);
    progress.InitPrefsValue(0);
    progress.CheckPrevPackStars();
    progress.checkForPackStatus();
    using L = ePackLockState;
    const auto U = L::Unlocked, X = L::Locked;
    // Packs 0, 3 and 6 open each street without any stars, and pack 7 is open because of its
    // stored key.
    EXPECT_EQ(locks(cat), (std::vector<L>{U, X, X, U, X, X, U, U, X}));
    // The fallback of -1 differs from the expected 0, so this passes only if first launch really
    // wrote the key.
    EXPECT_EQ(store->getInt(level_store_keys::starAchievedKey(90), -1), 0);
    EXPECT_EQ(cat._LevelsDetails[0].StarAchievedTexture, "EmptyStar");

    // Five stars in pack 3 (levels 31-40) open pack 4 and store its key.
    EXPECT_EQ(progress.SetStarAchievedValue(31, 3), 30);
    // 3 + 2 stars reach the threshold of 5 exactly.
    EXPECT_EQ(progress.SetStarAchievedValue(32, 2), 20);
    progress.CheckPrevPackStars();
    progress.checkForPackStatus();
    EXPECT_EQ(cat._PackDetails[4]._PackLockState, U);
    EXPECT_EQ(store->getInt("Pack4"), 1);
    // Opening pack 4 must not cascade: its own levels have no stars yet, so pack 5 stays closed.
    EXPECT_EQ(cat._PackDetails[5]._PackLockState, X);

    // Later launch: progress comes back from the store.
    LevelCatalogueData again = catalogue();
    // A fresh catalogue on the same store means the stars below can only have come from the store.
    LevelProgress reloaded(again, *store);
    reloaded.InitPrefsValue(1);
    EXPECT_EQ(again._LevelsDetails[30].StarAchieved, 3);
    EXPECT_EQ(again._LevelsDetails[30].StarAchievedTexture, "Star3Achieved");
}

TEST(LevelProgress, CoinsByPackPositionAndReplayTable) {
    auto store = engine::Store::inMemory();
    LevelCatalogueData cat = catalogue();
    LevelProgress progress(cat, *store);
    progress.InitPrefsValue(0);
    EXPECT_EQ(progress.SetStarAchievedValue(10, 2), 20);   // pack position 0
    EXPECT_EQ(progress.SetStarAchievedValue(11, 2), 200);  // pack position 1
    EXPECT_EQ(progress.SetStarAchievedValue(11, 2), 2);    // same stars again: replay coins
    // A weaker win pays the replay coins for its own single star, yet the stored best stays at 2,
    // as the next line checks.
    EXPECT_EQ(progress.SetStarAchievedValue(11, 1), 1);
    EXPECT_EQ(store->getInt(level_store_keys::starAchievedKey(11)), 2);
    EXPECT_EQ(progress.SetStarAchievedValue(11, 3), 300);  // more stars: first-time coins
    EXPECT_EQ(progress.SetStarAchievedValue(12, 0), 0);
    // The win with no stars adds nothing to the running total of 523.
    EXPECT_EQ(store->getInt("TotalCoin"), 20 + 200 + 2 + 1 + 300);

    progress.LevelScoreAchieved(11, 500);
    progress.LevelScoreAchieved(11, 400);
    EXPECT_EQ(store->getInt(level_store_keys::bestScoreKey(11)), 500);
    progress.SettingStausToLevel(11);
    EXPECT_EQ(store->getString(level_store_keys::statusTypeKey(11)), "1");
    // The argument picks the coin row: 60 appears only in row 1 of the first-time table.
    EXPECT_EQ(progress.GetPlayCoinRequired(1), 60);
    EXPECT_EQ(progress.GetReplayCoinRequired(2), 40);
}
