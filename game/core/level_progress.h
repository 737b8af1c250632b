#pragma once
// Stored progress of the level catalogue: best stars and scores per level, the won mark, pack unlocks by
// stars, and the coins a won level credits. Works on the loaded catalogue (levels_details.h) and the store,
// under the keys of level_store_keys.h. The interface controller owns one; its catalogue operations call it.
#include <array>
#include <functional>
#include <string>

#include "game/core/levels_details.h"

namespace engine {
class Store;
}

namespace game {

class LevelProgress {
public:
    /// Both must outlive this object. Coins go to the store's "TotalCoin" unless creditCoins is replaced.
    LevelProgress(LevelCatalogueData& catalogue, engine::Store& store);

    /// Credits coins to the wallet (the player manager's wallet when one is wired in).
    std::function<void(int coins)> creditCoins;
    /// Star texture names by star count 0-3, given to each record by AssignPrefsValue.
    std::array<std::string, 4> starTextures{"EmptyStar", "Star1Achieved", "Star2Achieved", "Star3Achieved"};

    /// Start-up. dataInDevice 0 (first launch): every level gets 0 stars and best score 0, stored. 1: both
    /// are read from the store.
    void InitPrefsValue(int dataInDevice);
    /// Star textures of every record from its StarAchieved.
    void AssignPrefsValue();
    /// Star sums of packs 0, 1, 3, 4, 6, 7 (the others 0); stores 1 under a following pack's key when the
    /// previous pack holds enough stars.
    void CheckPrevPackStars();
    /// Packs 0, 3, 6 open; every other pack open when its previous pack's stars suffice or its key holds 1.
    void checkForPackStatus();
    /// Records `miStarvalue` (1-3) for level `levelNumber` (1-90) and credits its coins: first-time coins when
    /// it beats the stored stars (which are then stored), replay coins otherwise; 0 stars credit nothing.
    /// Returns the coins credited (the level's coin reward on the result screen).
    int SetStarAchievedValue(int levelNumber, int miStarvalue);
    /// Stores `miScore` as the level's best when it beats it.
    void LevelScoreAchieved(int levelNumber, int miScore);
    /// Marks the level achieved and stores the text "1".
    void SettingStausToLevel(int levelNumber);
    /// Coins to start a level of pack position 0-2: first play / replay; 0 outside the tables.
    int GetPlayCoinRequired(int packPosition) const;
    int GetReplayCoinRequired(int packPosition) const;
    /// True when every one of the nine packs is Unlocked.
    bool allPacksUnlocked() const;

    LevelCatalogueData& catalogue() { return catalogue_; }
    /// The record of level `levelNumber`, or nullptr outside 1..size.
    LevelsDetails* level(int levelNumber);

private:
    LevelCatalogueData& catalogue_;
    engine::Store& store_;
};

}  // namespace game
