/*
 * Keeps the player's results per level and derives pack unlocks and coin rewards from them. The
 * catalogue records hold the working values and the store holds the lasting ones; the methods that
 * record a result write both together. InitPrefsValue loads the records first, CheckPrevPackStars
 * then sums stars per pack, and checkForPackStatus turns those sums into lock states, so they
 * depend on running in that order.
 */
#include "game/core/level_progress.h"

#include "engine/storage/store.h"
#include "game/core/level_store_keys.h"

namespace game {
namespace {

// A star count outside 1 to 3 earns nothing.
int coinsFor(const CoinDetails& table, int stars) {
    switch (stars) {
    case 1: return table.CoinValue1StarAchieved;
    case 2: return table.CoinValue2StarAchieved;
    case 3: return table.CoinValue3StarAchieved;
    default: return 0;
    }
}

/// Packs whose star sum opens the next pack of the same street (the street's last pack opens nothing).
bool countsStars(int pack) { return pack % kPacksPerCountry != kPacksPerCountry - 1; }

}  // namespace

LevelProgress::LevelProgress(LevelCatalogueData& catalogue, engine::Store& store)
    : catalogue_(catalogue), store_(store) {
    // By default coins are added to the stored total. The callback captures `this`, so it may only
    // be called while this object lives.
    creditCoins = [this](int coins) { store_.setInt("TotalCoin", store_.getInt("TotalCoin") + coins); };
}

// Level numbers start at 1 while the records start at 0. The pointer leads into the catalogue
// itself, so a write through it changes the shared record; callers must handle null for a number
// out of range.
LevelsDetails* LevelProgress::level(int levelNumber) {
    if (levelNumber < 1 || levelNumber > static_cast<int>(catalogue_._LevelsDetails.size())) return nullptr;
    return &catalogue_._LevelsDetails[levelNumber - 1];
}

// Zero means a fresh start and writes zeros to the store; any other value loads what is stored.
// The keys come from LevelIndex here but from the level number in the setters, so the two must
// agree for a result to be found again.
void LevelProgress::InitPrefsValue(int dataInDevice) {
    for (LevelsDetails& l : catalogue_._LevelsDetails) {
        const int n = l.LevelIndex;
        if (dataInDevice == 0) {
            l.StarAchieved = 0;
            l.BestScoreCurrentLevel = 0;
            store_.setInt(level_store_keys::starAchievedKey(n), 0);
            store_.setInt(level_store_keys::bestScoreKey(n), 0);
        } else {
            // A damaged value never shows more than three stars or a negative best.
            const int stars = store_.getInt(level_store_keys::starAchievedKey(n));
            // The limit applies to the record only; the stored value stays as it was.
            l.StarAchieved = stars < 0 ? 0 : (stars > 3 ? 3 : stars);
            const int best = store_.getInt(level_store_keys::bestScoreKey(n));
            l.BestScoreCurrentLevel = best < 0 ? 0 : best;
        }
    }
    AssignPrefsValue();
}

void LevelProgress::AssignPrefsValue() {
    for (LevelsDetails& l : catalogue_._LevelsDetails) {
        // Limits the index to the four textures for 0 to 3 stars, without changing the record.
        const int stars = l.StarAchieved < 0 ? 0 : (l.StarAchieved > 3 ? 3 : l.StarAchieved);
        l.StarAchievedTexture = starTextures[stars];
    }
}

// Works in two passes, because the unlock test for a pack reads the finished sum of the pack
// before it.
void LevelProgress::CheckPrevPackStars() {
    auto& packs = catalogue_._PackDetails;
    for (PackDetails& p : packs) p._StarsObtaineedInCurrentLevel = 0;
    for (int p = 0; p < static_cast<int>(packs.size()); ++p) {
        if (!countsStars(p)) continue;
        int sum = 0;
        for (int i = 1; i <= kLevelsPerPack; ++i)
            if (const LevelsDetails* l = level(p * kLevelsPerPack + i)) sum += l->StarAchieved;
        packs[p]._StarsObtaineedInCurrentLevel = sum;
    }
    for (int q = 0; q < static_cast<int>(packs.size()); ++q) {
        // A street's first pack has no predecessor in its own street, so it needs no key.
        if (q % kPacksPerCountry == 0) continue;
        const PackDetails& prev = packs[q - 1];
        if (prev._StarsObtaineedInCurrentLevel >= packs[q]._StarsNeededInPrevLevel &&
            !packs[q]._PlayerPrefForStoring.empty())
            store_.setInt(packs[q]._PlayerPrefForStoring, 1);
    }
}

void LevelProgress::checkForPackStatus() {
    auto& packs = catalogue_._PackDetails;
    for (int q = 0; q < static_cast<int>(packs.size()); ++q) {
        PackDetails& p = packs[q];
        if (q % kPacksPerCountry == 0) {
            p._PackLockState = ePackLockState::Unlocked;
            continue;
        }
        // Uses the sums left by CheckPrevPackStars. The stored key is a second way in, which keeps
        // a pack open even when the sum falls short.
        const bool byStars = packs[q - 1]._StarsObtaineedInCurrentLevel >= p._StarsNeededInPrevLevel;
        const bool byKey = !p._PlayerPrefForStoring.empty() && store_.getInt(p._PlayerPrefForStoring) == 1;
        p._PackLockState = (byStars || byKey) ? ePackLockState::Unlocked : ePackLockState::Locked;
    }
}

// Records the stars and returns the coins earned. Textures and pack sums are not refreshed here;
// AssignPrefsValue and CheckPrevPackStars do that.
int LevelProgress::SetStarAchievedValue(int levelNumber, int miStarvalue) {
    LevelsDetails* l = level(levelNumber);
    if (!l || miStarvalue <= 0) return 0;
    const int stars = miStarvalue > 3 ? 3 : miStarvalue;
    const int position = packPositionOfLevel(levelNumber);
    // Must be settled before the record is updated, as it also picks the coin table. Going from 2
    // stars to 3 pays the full three-star value of the first-time table; another 3 afterwards pays
    // from the replay table.
    const bool better = stars > l->StarAchieved;
    const auto& table = better ? catalogue_.sCoinDetailsFirstTime : catalogue_.sCoinDetailsReplayTime;
    if (better) {
        l->StarAchieved = stars;
        store_.setInt(level_store_keys::starAchievedKey(levelNumber), stars);
    }
    const int coins = position < static_cast<int>(table.size()) ? coinsFor(table[position], stars) : 0;
    if (coins > 0 && creditCoins) creditCoins(coins);
    return coins;
}

void LevelProgress::LevelScoreAchieved(int levelNumber, int miScore) {
    LevelsDetails* l = level(levelNumber);
    // An equal score counts as no improvement, so the store is not written again.
    if (!l || miScore <= l->BestScoreCurrentLevel) return;
    l->BestScoreCurrentLevel = miScore;
    store_.setInt(level_store_keys::bestScoreKey(levelNumber), miScore);
}

void LevelProgress::SettingStausToLevel(int levelNumber) {
    LevelsDetails* l = level(levelNumber);
    if (!l) return;
    l->eStatusType = LevelsDetails::eStatus::Achieved;
    store_.setString(level_store_keys::statusTypeKey(levelNumber), std::string(level_store_keys::kStatusAchievedText));
}

// A position outside the coin table costs 0 coins.
int LevelProgress::GetPlayCoinRequired(int packPosition) const {
    const auto& t = catalogue_.sCoinDetailsFirstTime;
    return packPosition >= 0 && packPosition < static_cast<int>(t.size()) ? t[packPosition].PlayCoinReq : 0;
}

int LevelProgress::GetReplayCoinRequired(int packPosition) const {
    const auto& t = catalogue_.sCoinDetailsReplayTime;
    return packPosition >= 0 && packPosition < static_cast<int>(t.size()) ? t[packPosition].PlayCoinReq : 0;
}

bool LevelProgress::allPacksUnlocked() const {
    // Without this an empty catalogue would pass the loop and count as fully unlocked.
    if (catalogue_._PackDetails.empty()) return false;
    for (const PackDetails& p : catalogue_._PackDetails)
        if (p._PackLockState != ePackLockState::Unlocked) return false;
    return true;
}

}  // namespace game
