// The shipped levels follow the design rules of assets/levels/README.md: every objective kind is played,
// each street's levels count only that street's objects, and every level can be won and three-starred.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/core/levels_details.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

const fs::path kLevels = fs::path(STREET_ASSETS_DIR) / "levels";

// The function-local static loads the files once, on the first call, and later tests share the
// same read-only data. If loading throws, the static stays uninitialised, so the next test that
// calls this tries again and fails by itself.
const LevelCatalogueData& catalogue() {
    static const LevelCatalogueData data = loadLevelCatalogue(kLevels);
    return data;
}

// What each street has to hit or collect, written out from the street designs (not from the loader's tables).
const std::map<COUNTRY, std::set<std::string>>& streetTargets() {
    static const std::set<std::string> anywhere = {"ScoreToAchieveLevel", "MultiplierToAchieveLevel",
                                                   "BombToAchieveLevel", "SplitterToAchieveLevel",
                                                   "ExtraBallToAchieveLevel"};
    // The lambda is called on the spot, which lets the map be filled step by step and still be
    // const afterwards.
    static const std::map<COUNTRY, std::set<std::string>> streets = [] {
        std::map<COUNTRY, std::set<std::string>> m;
        m[COUNTRY::SA] = {"Cloud9ToAchieveLevel", "BillBoardToAchieveLevel", "AquaPlaneToAchieveLevel",
                          "WindmillToAchieveLevel", "CoconutToAchieveLevel", "BarrelToAchieveLevel",
                          "PirateChainToAchieveLevel", "AnchorToAchieveLevel", "SmokeToAchieveLevel",
                          "ParachuteToAchieveLevel"};
        m[COUNTRY::WI] = {"ClockToAchieveLevel", "ArchidChainToAchieveLevel", "GellateToAchieveLevel",
                          "BlimpToAchieveLevel", "CarToAchieveLevel", "BillBoardToAchieveLevel",
                          "Orland1ToAchieveLevel", "Orland2ToAchieveLevel", "CableCarToAchieveLevel",
                          "ParachuteToAchieveLevel"};
        m[COUNTRY::IND] = {"WelcomeBoardToachieveLevel", "GaintWheelToAchieveLevel", "TrainToAchieveLevel",
                           "HoardingToAchieveLevel", "PaniPooriToAchieveLevel", "ColombusToAchieveLevel",
                           "ChopperToAchieveLevel", "BallonsToAchieveLevel", "KitesToachieveLevel",
                           "HoliToAchieveLevel", "ParachuteDholToAchieveLevel", "SecondaryBonusObjToAchieveLevel"};
        // The street-independent targets are merged into each street's set, so callers need a
        // single lookup per street.
        for (auto& [c, s] : m) s.insert(anywhere.begin(), anywhere.end());
        return m;
    }();
    return streets;
}

// Both spellings are needed because the field names differ in one letter's case:
// KitesToachieveLevel and WelcomeBoardToachieveLevel have a small "a". Testing for one alone would
// silently skip the other fields.
bool isTargetField(const std::string& key) {
    return key.ends_with("ToAchieveLevel") || key.ends_with("ToachieveLevel");
}

// Objective kinds for which the two Orland targets are alternatives. objectHits uses this to leave
// out Orland2, since adding both would overstate the balls needed.
bool eitherDomes(eLevelType k) {
    return k == eLevelType::AnyOrlandoBased || k == eLevelType::AnyOrlandoAndGelatoBased ||
           k == eLevelType::CarClockBillAnyOrlandoBased;
}

// Hits a level needs, counting a ball per counted hit, a ball per power-up used and a ball per
// extra-ball token (3 balls each); the helicopter only comes after the three hoarding boxes are turned.
int objectHits(const LevelsDetails& l) {
    int hits = 0;
    // Only the targets that the level's kind reads are summed; other fields do not affect winning.
    for (auto t : targetsOfLevelType(l.eLevelTypeTarget)) {
        const int n = l.target(t);
        // Points are not hits. The callers turn the score target into balls themselves, at 500
        // points a ball for an average player and 2000 for a perfect one.
        if (t == LevelTarget::Score) continue;
        // Integer division rounded up: 3 extra balls need one token, while 4 need (4 + 2) / 3 = 2.
        if (t == LevelTarget::ExtraBall) hits += (n + 2) / 3;
        else if (t == LevelTarget::Orland2 && eitherDomes(l.eLevelTypeTarget)) continue;  // one group is enough
        else hits += n;
    }
    const auto slots = targetsOfLevelType(l.eLevelTypeTarget);
    const bool hasHoarding = std::find(slots.begin(), slots.end(), LevelTarget::Hoarding) != slots.end();
    // If hoardings are a target of this kind, their hits are already in the sum, so the three
    // preparatory hits are added only for the other helicopter levels.
    if (l.ChopperToAchieveLevel > 0 && !hasHoarding) hits += 3;
    return hits;
}

// Lets a text that says "12,000" match the plain digits that std::to_string gives for 12000.
std::string withoutSeparators(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return s;
}

// The number may appear as digits or, for 1 and 2 only, as "once" or "twice".
bool mentions(const std::string& text, int n) {
    const std::string t = withoutSeparators(text);
    if (t.find(std::to_string(n)) != std::string::npos) return true;
    return (n == 1 && t.find("once") != std::string::npos) || (n == 2 && t.find("twice") != std::string::npos);
}

}  // namespace

TEST(LevelContent, EveryObjectiveKindIsPlayed) {
    std::set<eLevelType> used;
    for (const auto& l : catalogue()._LevelsDetails) used.insert(l.eLevelTypeTarget);
    for (int k = 0; k < kLevelTypeCount; ++k)
        EXPECT_TRUE(used.count(static_cast<eLevelType>(k))) << to_string(static_cast<eLevelType>(k)) << " unused";
}

TEST(LevelContent, ObjectivesNameOnlyTheirStreetsObjects) {
    // This pass reads the raw JSON instead of the loaded catalogue, because only the raw file
    // shows which fields were actually written.
    for (const auto& entry : fs::directory_iterator(kLevels)) {
        const std::string name = entry.path().filename().string();
        // The underscore matters: packs.json and coins.json do not contain "_pack" and are
        // skipped, while names such as sa_pack1.json pass.
        if (name.find("_pack") == std::string::npos) continue;
        std::ifstream in(entry.path());
        const auto file = nlohmann::json::parse(in);
        for (const auto& level : file["levels"]) {
            const int n = level["LevelIndex"];
            // The street comes from the level number, not from the file name.
            const auto& allowed = streetTargets().at(countryOfLevel(n));
            for (auto it = level.begin(); it != level.end(); ++it) {
                // Presence alone counts, so a foreign target fails here even when its value is 0.
                if (isTargetField(it.key())) {
                    EXPECT_TRUE(allowed.count(it.key())) << name << " level " << n << " names " << it.key();
                }
            }
        }
    }
    // The second pass checks the targets that each kind reads, which catches a kind that belongs
    // to another street even if the fields written in the file look right.
    for (const auto& l : catalogue()._LevelsDetails)
        for (auto t : targetsOfLevelType(l.eLevelTypeTarget))
            EXPECT_TRUE(streetTargets().at(l.country()).count(std::string(to_string(t))))
                << "level " << l.LevelIndex << " counts " << to_string(t);
}

TEST(LevelContent, TargetsStayWithinWhatAStreetOffersInOneRound) {
    // Objects that can be counted only a few times a round: six cloud signs, four sails, five cylinders,
    // three pirates, two treasure boxes and the treasure, three welcome-gate parts, eight swing-boat parts.
    const std::map<LevelTarget, int> cap = {{LevelTarget::Cloud9, 6}, {LevelTarget::Windmill, 4},
                                            {LevelTarget::Barrel, 5}, {LevelTarget::PirateChain, 3},
                                            {LevelTarget::Smoke, 3}, {LevelTarget::WelcomeBoard, 3},
                                            {LevelTarget::Colombus, 8}, {LevelTarget::Ballons, 0}};
    // Each capped field is read whatever the level's kind, so the cap of 0 forbids any balloon
    // target at all. Targets missing from the map have no limit here.
    for (const auto& l : catalogue()._LevelsDetails)
        for (auto [t, most] : cap) EXPECT_LE(l.target(t), most) << "level " << l.LevelIndex << " " << to_string(t);
}

TEST(LevelContent, EveryLevelIsWinnableWithItsBalls) {
    for (const auto& l : catalogue()._LevelsDetails) {
        // 60 % of aimed balls hit what they aim at; a bowled ball is worth 500 points on average.
        const int needed = static_cast<int>(std::ceil(objectHits(l) / 0.6 + l.ScoreToAchieveLevel / 500.0));
        // Worked example: 4 hits and a score target of 1000 give 4 / 0.6 + 1000 / 500 = 8.67, so
        // the level must supply at least 9 balls.
        EXPECT_GE(l.BallsAvailable, needed) << "level " << l.LevelIndex;
        // A bomb or splitter target can only be reached with power-ups the level hands out, so the
        // grant has to cover the target.
        EXPECT_GE(l.BombPowerUp, l.BombToAchieveLevel) << "level " << l.LevelIndex << " must grant its bombs";
        EXPECT_GE(l.SplitterPowerUp, l.SplitterToAchieveLevel) << "level " << l.LevelIndex;
    }
}

TEST(LevelContent, OneStarForAnyWinThreeStarsForAFastOne) {
    for (const auto& l : catalogue()._LevelsDetails) {
        // A win scores at least its score target, or about 100 points a counted hit.
        const int leastWin = std::max(l.ScoreToAchieveLevel, 0);
        const int hitPoints = 100 * objectHits(l);
        // The larger bound applies. A level with 3 hits and no score target may ask at most 300
        // points for one star; with a score target of 2000 it may ask up to 2000.
        EXPECT_LE(l.ScoreToAchieve1Star, std::max(leastWin, hitPoints)) << "level " << l.LevelIndex;
        // Three stars come from balls left over (10000 each): never more than a perfect player keeps.
        const int perfectBalls = objectHits(l) + (l.ScoreToAchieveLevel + 1999) / 2000;
        // The gap between one and three stars, rounded up to whole spare balls: 25000 points need
        // (25000 + 9999) / 10000 = 3 balls.
        const int bonusNeeded = (l.ScoreTOAchieve3Star - l.ScoreToAchieve1Star + 9999) / 10000;
        // With 12 balls and a perfect win in 5, at most 7 spare balls may be asked for. Raising a
        // threshold or cutting balls can break this, so change them together.
        EXPECT_LE(bonusNeeded, l.BallsAvailable - perfectBalls) << "level " << l.LevelIndex;
        EXPECT_GE(bonusNeeded, 2) << "level " << l.LevelIndex << ": three stars should take some skill";
    }
}

TEST(LevelContent, TextsStateTheTargets) {
    for (const auto& l : catalogue()._LevelsDetails) {
        for (auto t : targetsOfLevelType(l.eLevelTypeTarget)) {
            const int n = l.target(t);
            // A target of 0 asks nothing of the player, so the texts need not mention it.
            if (n == 0) continue;
            // The three texts are written separately in the data, so each is checked by itself;
            // changing a target means updating all of them.
            EXPECT_TRUE(mentions(l._objectiveTobeShownInPackSelection, n)) << "level " << l.LevelIndex;
            EXPECT_TRUE(mentions(l._objectiveTobeShownInLevelLoading, n)) << "level " << l.LevelIndex;
            EXPECT_TRUE(mentions(l._objToBeShownInHUD, n)) << "level " << l.LevelIndex;
        }
        EXPECT_EQ(l._objToBeShownInHUD.find('\n'), std::string::npos) << "the HUD pop-up has one line";
    }
}

TEST(LevelContent, PacksAndCoinsAreConsistent) {
    const auto& d = catalogue();
    // A set drops duplicates, so reaching 9 entries at the end proves that no two packs share a
    // store key.
    std::set<std::string> keys;
    for (int p = 0; p < kPackCount; ++p) {
        keys.insert(d._PackDetails[p]._PlayerPrefForStoring);
        // Packs 0, 3 and 6 are the first of their street and open without stars or coins, so they
        // need no unlocking price.
        if (p % 3 == 0) continue;
        EXPECT_GT(d._PackDetails[p]._StarsNeededInPrevLevel, 0) << "pack " << p;
        // With ten levels in a pack the limit is 20 of the 30 stars it can give.
        EXPECT_LE(d._PackDetails[p]._StarsNeededInPrevLevel, 2 * kLevelsPerPack) << "two stars a level open it";
        EXPECT_GT(d._PackDetails[p]._CoinsRequiredForUnlocking, 0) << "pack " << p;
    }
    EXPECT_EQ(keys.size(), 9u);
    // The index is the pack's position within its street, the same for all three streets.
    for (int i = 0; i < 3; ++i) {
        const auto& first = d.sCoinDetailsFirstTime[i];
        const auto& replay = d.sCoinDetailsReplayTime[i];
        EXPECT_GE(first.CoinValue1StarAchieved, replay.CoinValue1StarAchieved);
        EXPECT_GE(first.CoinValue3StarAchieved, replay.CoinValue3StarAchieved);
        // Even the weakest first win must return the entry price, or a player could run out of
        // coins while winning.
        EXPECT_LE(first.PlayCoinReq, first.CoinValue1StarAchieved) << "winning a level pays for playing it";
    }
}
