// The level catalogue loader: the shipped data loads, and each kind of broken data is refused with a message
// that names the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"
#include "engine/scene/scene.h"
#include "game/core/level_store_keys.h"
#include "game/core/match_host_headless.h"
#include "game/core/level_types.h"
#include "game/core/levels_details.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace game;

namespace {

const fs::path kLevels = fs::path(STREET_ASSETS_DIR) / "levels";

// A copy of the shipped level folder in a fresh temporary directory, removed afterwards.
class LevelFolder {
public:
    // Each test works on its own copy, so the shipped files are never changed and one broken case
    // cannot affect another.
    LevelFolder() {
        std::random_device rd;
        // Two random numbers make a name clash unlikely when several test processes run at once.
        dir_ = fs::temp_directory_path() / ("street_levels_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
        for (auto& e : fs::directory_iterator(kLevels))
            if (e.path().extension() == ".json") fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    // The error_code overload reports failure without throwing. An exception leaving a destructor
    // would end the whole test run, whereas a leftover temporary folder does little harm.
    ~LevelFolder() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    // Parsing throws if the file is not valid JSON, so a file spoilt with writeText cannot be read
    // back or edited.
    json read(const std::string& name) const {
        std::ifstream in(dir_ / name);
        return json::parse(in);
    }
    void write(const std::string& name, const json& j) const { writeText(name, j.dump(2)); }
    // Writes the text unchecked, which is how a case can produce a file that is not JSON at all;
    // write() always produces well-formed JSON.
    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream out(dir_ / name, std::ios::trunc);
        out << text;
    }
    // Reads the whole file, changes it in memory and writes it back. The stream opened by read()
    // is closed before the file is truncated for writing.
    void edit(const std::string& name, const std::function<void(json&)>& change) const {
        json j = read(name);
        change(j);
        write(name, j);
    }

private:
    fs::path dir_;
};

// Index in a pack file of the first level with objective kind `kind`.
std::size_t levelOfKind(const json& pack, const std::string& kind) {
    for (std::size_t i = 0; i < pack["levels"].size(); ++i)
        if (pack["levels"][i]["eLevelTypeTarget"] == kind) return i;
    // Records a failure without stopping, then returns a valid index so the caller can go on. The
    // message tells a maintainer that the shipped data no longer has the level a case relies on.
    ADD_FAILURE() << "no level of kind " << kind;
    return 0;
}

// JSON path of the first level of kind `kind` in a shipped pack file.
std::string levelPathOfKind(const std::string& file, const std::string& kind) {
    // Reads the shipped folder because the expected paths are worked out while the case list is
    // built, before any LevelFolder exists. The copy has the same level order, so the index holds
    // there too.
    std::ifstream in(kLevels / file);
    return "/levels/" + std::to_string(levelOfKind(json::parse(in), kind));
}

// One way to spoil the shipped data together with the error it must cause. The test applies
// breakIt to a fresh copy, then compares the loader's error with the other fields.
struct BrokenCase {
    // Becomes part of the GoogleTest name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Bare name of the file the error must blame, without its folder.
    std::string file;
    std::function<void(const LevelFolder&)> breakIt;
    std::string path;     // expected JSON path
    std::string problem;  // part of the expected message
};

// The index i is the zero-based place in the file's array, not the level number.
void editLevel(const LevelFolder& f, const std::string& file, std::size_t i, const std::function<void(json&)>& c) {
    f.edit(file, [&](json& j) { c(j["levels"][i]); });
}

// Each entry starts from valid data and breaks one rule, so the reported problem can be tied to
// that change. When adding a case, make sure no other check is tripped first, or the expected path
// and text will not match.
std::vector<BrokenCase> brokenCases() {
    const std::string sa1 = "sa_pack1.json";
    // Wraps a change to the first level of sa_pack1.json as a breakIt function. Both captures are
    // by value because the returned function runs long after brokenCases() has returned;
    // references would dangle.
    auto level0 = [sa1](std::function<void(json&)> c) {
        return [sa1, c](const LevelFolder& f) { editLevel(f, sa1, 0, c); };
    };
    // Paths count from zero. A wrong value is reported at the field itself, such as
    // /levels/0/LevelIndex, while an absent field is reported at the object that lacks it,
    // /levels/0. Likewise, erasing element 9 removes level 10 and is reported at /levels. Text
    // that cannot be parsed has no JSON path.
    return {
        {"MalformedJson", sa1, [](const LevelFolder& f) { f.writeText("sa_pack1.json", "{\"levels\": [\n  {,\n]}"); },
         "", "malformed JSON at line 2"},
        {"MissingKind", sa1, level0([](json& l) { l.erase("eLevelTypeTarget"); }), "/levels/0",
         "missing field \"eLevelTypeTarget\""},
        {"UnknownKind", sa1, level0([](json& l) { l["eLevelTypeTarget"] = "HitEverything"; }),
         "/levels/0/eLevelTypeTarget", "\"HitEverything\""},
        {"KindNotAString", sa1, level0([](json& l) { l["eLevelTypeTarget"] = 3; }), "/levels/0/eLevelTypeTarget",
         "found a whole number"},
        {"LevelZero", sa1, level0([](json& l) { l["LevelIndex"] = 0; }), "/levels/0/LevelIndex", "from 1 to 90"},
        {"LevelNinetyOne", sa1, level0([](json& l) { l["LevelIndex"] = 91; }), "/levels/0/LevelIndex",
         "from 1 to 90"},
        {"LevelInOtherPack", sa1, level0([](json& l) { l["LevelIndex"] = 15; }), "/levels/0/LevelIndex",
         "belongs to pack 1"},
        {"LevelTwice", sa1, [sa1](const LevelFolder& f) { editLevel(f, sa1, 1, [](json& l) { l["LevelIndex"] = 1; }); },
         "/levels/1/LevelIndex", "level 1 is defined twice (first at sa_pack1.json /levels/0)"},
        {"LevelMissing", sa1, [sa1](const LevelFolder& f) { f.edit(sa1, [](json& j) { j["levels"].erase(9); }); },
         "/levels", "level 10 is missing"},
        {"EmptyPack", "wi_pack2.json",
         [](const LevelFolder& f) { f.edit("wi_pack2.json", [](json& j) { j["levels"] = json::array(); }); },
         "/levels", "pack 4 has no levels"},
        {"NegativeBalls", sa1, level0([](json& l) { l["BallsAvailable"] = -3; }), "/levels/0/BallsAvailable",
         "at least 1"},
        {"NoBalls", sa1, level0([](json& l) { l["BallsAvailable"] = 0; }), "/levels/0/BallsAvailable", "at least 1"},
        {"BallsNotANumber", sa1, level0([](json& l) { l["BallsAvailable"] = "ten"; }), "/levels/0/BallsAvailable",
         "expected a whole number, found a string"},
        {"NegativeBombs", sa1, level0([](json& l) { l["BombPowerUpToAdd"] = -1; }), "/levels/0/BombPowerUpToAdd",
         "at least 0"},
        {"NegativePackPrice", "packs.json",
         [](const LevelFolder& f) { f.edit("packs.json", [](json& j) { j["packs"][1]["_CoinsRequiredForUnlocking"] = -5; }); },
         "/packs/1/_CoinsRequiredForUnlocking", "at least 0"},
        {"NegativePlayPrice", "coins.json",
         [](const LevelFolder& f) { f.edit("coins.json", [](json& j) { j["CoinDetailsReplayTime"][2]["PlayCoinReq"] = -1; }); },
         "/CoinDetailsReplayTime/2/PlayCoinReq", "at least 0"},
        {"TwoStarsNotAboveOne", sa1, level0([](json& l) { l["ScoreToAchieve2Star"] = l["ScoreToAchieve1Star"]; }),
         "/levels/0/ScoreToAchieve2Star", "thresholds that rise"},
        {"ThreeStarsBelowTwo", sa1, level0([](json& l) { l["ScoreTOAchieve3Star"] = 5; }),
         "/levels/0/ScoreTOAchieve3Star", "thresholds that rise"},
        {"UnknownLevelField", sa1, level0([](json& l) { l["Colour"] = "red"; }), "/levels/0/Colour",
         "unknown field \"Colour\""},
        {"ProgressInData", sa1, level0([](json& l) { l["StarAchieved"] = 3; }), "/levels/0/StarAchieved",
         "progress kept in the store"},
        {"UnknownCoinField", "coins.json",
         [](const LevelFolder& f) { f.edit("coins.json", [](json& j) { j["CoinDetailsFirstTime"][0]["Bonus"] = 1; }); },
         "/CoinDetailsFirstTime/0/Bonus", "unknown field"},
        {"UnknownPackField", "packs.json",
         [](const LevelFolder& f) { f.edit("packs.json", [](json& j) { j["packs"][4]["Price"] = 1; }); },
         "/packs/4/Price", "unknown field"},
        {"TargetNotRead", sa1, level0([](json& l) { l["ClockToAchieveLevel"] = 3; }), "/levels/0/ClockToAchieveLevel",
         "does not read this target"},
        {"TargetMissing", sa1, level0([](json& l) { l.erase("ScoreToAchieveLevel"); }), "/levels/0",
         "missing field \"ScoreToAchieveLevel\""},
        {"ObjectOfAnotherStreet", sa1,
         level0([](json& l) {
             // The old target is removed and the matching one added along with the new kind.
             // Changing the kind alone would leave a missing or unread target, so the street rule
             // would not be the only thing broken.
             l.erase("ScoreToAchieveLevel");
             l["eLevelTypeTarget"] = "ClockBased";
             l["ClockToAchieveLevel"] = 2;
         }),
         "/levels/0/eLevelTypeTarget", "South Africa street has nothing to count"},
        {"MetBeforeFirstBall", sa1, level0([](json& l) { l["ScoreToAchieveLevel"] = 0; }), "/levels/0",
         "met before the first ball"},
        {"BalloonTarget", "india_pack2.json",
         [](const LevelFolder& f) {
             // The level is found by its kind rather than by a fixed index, so reordering the
             // shipped levels does not break the case. The expected path below uses the same
             // search.
             f.edit("india_pack2.json", [](json& j) {
                 j["levels"][levelOfKind(j, "GaintWheelChopperBallonbased")]["BallonsToAchieveLevel"] = 2;
             });
         },
         levelPathOfKind("india_pack2.json", "GaintWheelChopperBallonbased") + "/BallonsToAchieveLevel",
         "can never be met"},
        {"KitesNotOffered", "india_pack1.json",
         [](const LevelFolder& f) {
             // The kites target stays while the sets that would supply the kites are emptied. The
             // error is expected at the target, not at the emptied list.
             f.edit("india_pack1.json", [](json& j) {
                 j["levels"][levelOfKind(j, "KitesBased")]["Dynamic_Collectables"] = json::array();
             });
         },
         levelPathOfKind("india_pack1.json", "KitesBased") + "/KitesToachieveLevel",
         "collectable sets must offer them"},
        {"UnknownPoint", sa1,
         level0([](json& l) { l["Dynamic_Collectables"][0]["Collectable_Props"][0]["_GeneratingPoint"][1] = "moon"; }),
         "/levels/0/Dynamic_Collectables/0/Collectable_Props/0/_GeneratingPoint/1", "found \"moon\""},
        {"UnknownBonusKind", sa1,
         level0([](json& l) { l["Dynamic_Collectables"][1]["Collectable_Props"][0]["eBonusValue"][0] = "_7score"; }),
         "/levels/0/Dynamic_Collectables/1/Collectable_Props/0/eBonusValue/0", "found \"_7score\""},
        {"NegativeDelay", sa1, level0([](json& l) { l["Dynamic_Collectables"][0]["_InitialDelay"] = -1.5; }),
         "/levels/0/Dynamic_Collectables/0/_InitialDelay", "at least 0, found -1.5"},
        {"PackFileOutsideFolder", "packs.json",
         [](const LevelFolder& f) { f.edit("packs.json", [](json& j) { j["packs"][0]["levels"] = "../sa_pack1.json"; }); },
         "/packs/0/levels", "plain file name"},
        {"PackOfWrongStreet", "packs.json",
         [](const LevelFolder& f) { f.edit("packs.json", [](json& j) { j["packs"][3]["COUNTRY"] = "SA"; }); },
         "/packs/3/COUNTRY", "belongs to WI"},
        {"PackKeyReused", "packs.json",
         [](const LevelFolder& f) {
             // Pack 2 takes over pack 1's key. The error must point at the later pack and name the
             // earlier one.
             f.edit("packs.json", [](json& j) { j["packs"][2]["_PlayerPrefForStoring"] = j["packs"][1]["_PlayerPrefForStoring"]; });
         },
         "/packs/2/_PlayerPrefForStoring", "already used by pack 1"},
        {"PackKeyIsProgressKey", "packs.json",
         [](const LevelFolder& f) { f.edit("packs.json", [](json& j) { j["packs"][2]["_PlayerPrefForStoring"] = "IndiaStatus"; }); },
         "/packs/2/_PlayerPrefForStoring", "collides"},
        {"TooFewCoinRecords", "coins.json",
         [](const LevelFolder& f) { f.edit("coins.json", [](json& j) { j["CoinDetailsFirstTime"].erase(2); }); },
         "/CoinDetailsFirstTime", "expected 3 records"},
    };
}

}  // namespace

TEST(LevelCatalogueLoad, ShippedDataLoadsInCatalogueOrder) {
    const LevelCatalogueData data = loadLevelCatalogue(kLevels);
    // The size checks are ASSERTs because the loop below indexes up to element 89; going on with
    // fewer levels would read out of bounds.
    ASSERT_EQ(data._LevelsDetails.size(), 90u);
    ASSERT_EQ(data._PackDetails.size(), 9u);
    ASSERT_EQ(data.sCoinDetailsFirstTime.size(), 3u);
    ASSERT_EQ(data.sCoinDetailsReplayTime.size(), 3u);
    for (int n = 1; n <= 90; ++n) {
        const LevelsDetails& l = data._LevelsDetails[n - 1];
        EXPECT_EQ(l.LevelIndex, n);
        // The displayed number restarts on each street: level 30 shows 30, level 31 shows (31 - 1)
        // % 30 + 1 = 1.
        EXPECT_EQ(l.LevelIndexToShowInLevelLoading, (n - 1) % 30 + 1);
        EXPECT_EQ(l.StarAchieved, 0) << "progress never comes from data";
        EXPECT_EQ(l.BestScoreCurrentLevel, 0);
        EXPECT_EQ(l.eStatusType, LevelsDetails::eStatus::locked);
        EXPECT_FALSE(l.LevelObjectTemplate.empty());
    }
    EXPECT_EQ(data._LevelsDetails[0].country(), COUNTRY::SA);
    // Index 30 is level 31, the first of the second street, so this pins the boundary between
    // streets.
    EXPECT_EQ(data._LevelsDetails[30].country(), COUNTRY::WI);
    EXPECT_EQ(data._LevelsDetails[89].country(), COUNTRY::IND);
    EXPECT_TRUE(data._LevelsDetails[0]._CreateTutorial);
    // Even the first pack of a street loads as locked; opening packs is left to LevelProgress.
    for (const auto& p : data._PackDetails) EXPECT_EQ(p._PackLockState, ePackLockState::Locked);
}

TEST(LevelCatalogueLoad, CollectablePointsAreResolvedToPositions) {
    const LevelCatalogueData data = loadLevelCatalogue(kLevels);
    const auto& sets = data._LevelsDetails[0].Dynamic_Collectables.Set_Of_Collectables;
    ASSERT_FALSE(sets.empty());
    // at() throws on an empty list, which GoogleTest reports as a failure, where operator[] would
    // be undefined behaviour.
    const auto& point = sets[0].Collectable_Props.at(0)._GeneratingPoint.at(0);
    EXPECT_FALSE(point.name.empty());
    EXPECT_GT(point.position.z, 0.f) << "collectables stand in the street, in front of the batsman";
}

// Adds nothing to the base class; it exists to give the parameterised cases a suite name.
class LevelCatalogueBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(LevelCatalogueBroken, IsRefusedNamingFileAndPath) {
    const BrokenCase& c = GetParam();
    LevelFolder folder;
    c.breakIt(folder);
    try {
        loadLevelCatalogue(folder.dir());
        // FAIL() leaves the test when nothing was thrown. An exception of another type is not
        // caught below and also fails the test, so the error type is part of what is checked.
        FAIL() << "accepted broken data";
    } catch (const LevelDataError& e) {
        const std::string what = e.what();
        // Only the file name is compared, since the temporary folder differs on every run.
        EXPECT_EQ(fs::path(e.file()).filename().string(), c.file) << what;
        EXPECT_EQ(e.jsonPath(), c.path) << what;
        // File, path and problem must also appear in the message text, because that is what a
        // person editing the level data gets to read.
        EXPECT_NE(what.find(c.file), std::string::npos) << what;
        EXPECT_NE(what.find(c.path), std::string::npos) << what;
        EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
}

// The list is built while the tests are registered, before any test body runs. The lambda turns
// each case's name into the test name, so a failure shows which case broke.
INSTANTIATE_TEST_SUITE_P(Cases, LevelCatalogueBroken, ::testing::ValuesIn(brokenCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelCatalogueLoad, MissingFileIsNamed) {
    LevelFolder folder;
    // Removing the file after the copy leaves everything else valid, so the missing file is the
    // only possible complaint.
    fs::remove(folder.dir() / "coins.json");
    try {
        loadLevelCatalogue(folder.dir());
        FAIL();
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("coins.json: cannot open file"), std::string::npos) << e.what();
    }
}

TEST(LevelCatalogueLoad, TheGameDoesNotStartOnABrokenLevelFile) {
    // A broken level file stops the game with an error naming it, as any broken asset does, instead of a game
    // that plays on with no levels.
    LevelFolder folder;
    // The byte 0xA0 stands outside any string, where JSON allows no such character, so parsing
    // fails. The hex escape ends at the bracket because that is not a hex digit.
    folder.writeText("sa_pack2.json", "{\"levels\": [\xa0]}");
    engine::RuntimeConfig cfg;
    // The assets folder is set to the parent of the copy and the host gets the copy's own name as
    // its levels folder, so the two together lead to the broken files.
    cfg.assetsDir = folder.dir().parent_path();
    engine::Runtime rt(cfg);
    auto& host = rt.scene().createObject("Host");
    // The object is inactive while the component is added, so the folder name is set before
    // activation starts the loading. Without this the host could begin with its default folder.
    host.setActive(false);
    host.addComponent<HeadlessMatchHost>().mStrLevelsFolder = folder.dir().filename().string();
    try {
        host.setActive(true);
        FAIL() << "the game started without its levels";
    } catch (const engine::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("sa_pack2.json"), std::string::npos) << e.what();
    }
}

TEST(LevelTypeNames, EveryValueRoundTripsAndKeepsItsNumber) {
    for (int i = 0; i < kLevelTypeCount; ++i) {
        const auto v = static_cast<eLevelType>(i);
        ASSERT_FALSE(to_string(v).empty()) << i;
        // parseLevelType returns an optional, and an empty one never equals a value, so a name
        // that fails to parse fails here too.
        EXPECT_EQ(parseLevelType(to_string(v)), v);
        EXPECT_FALSE(targetsOfLevelType(v).empty()) << to_string(v);
    }
    // The odd spellings are pinned on purpose: level files refer to kinds by these exact names, so
    // correcting one would make existing data fail to load.
    EXPECT_EQ(to_string(eLevelType::SmokePiepeBased), "SmokePiepeBased");
    // A round trip alone would still pass if values were reordered. The fixed numbers catch an
    // entry inserted or moved before them.
    EXPECT_EQ(static_cast<int>(*parseLevelType("GaintColoumbBased")), 30);
    EXPECT_EQ(static_cast<int>(*parseLevelType("AnyOrlandoAndGelatoBased")), 48);
    EXPECT_EQ(parseLevelType("scorebased"), std::nullopt) << "names are case-sensitive";
    for (int i = 0; i < kLevelTargetCount; ++i)
        EXPECT_EQ(parseLevelTarget(to_string(static_cast<LevelTarget>(i))), static_cast<LevelTarget>(i));
    for (int i = 0; i < kBonusAmountTypeCount; ++i)
        EXPECT_EQ(parseBonusAmountType(to_string(static_cast<BONUSAMOUNTTYPE>(i))), static_cast<BONUSAMOUNTTYPE>(i));
    EXPECT_EQ(static_cast<int>(*parseBonusAmountType("_LaternIndia3")), 28);
    for (int i = 0; i < kSecondaryBonusAnimTypeCount; ++i)
        EXPECT_EQ(parseSecondaryBonusAnimType(to_string(static_cast<eSecondaryBonusAnimType>(i))),
                  static_cast<eSecondaryBonusAnimType>(i));
    EXPECT_EQ(parseCountry("IND"), COUNTRY::IND);
    EXPECT_EQ(parseGameMode("TIMEBASED"), GAMEMODE::TIMEBASED);
    EXPECT_EQ(parsePackLockState("Bought"), ePackLockState::Bought);
    EXPECT_EQ(to_string(LevelTarget::WelcomeBoard), "WelcomeBoardToachieveLevel");
}

TEST(LevelTypeNames, TargetFieldsMatchTheRecord) {
    LevelsDetails l;
    // Each target gets its own value, 100 plus its enum number, so two fields swapped in the
    // mapping cannot go unnoticed.
    for (int i = 0; i < kLevelTargetCount; ++i) l.target(static_cast<LevelTarget>(i)) = 100 + i;
    EXPECT_EQ(l.ScoreToAchieveLevel, 100);
    EXPECT_EQ(l.SmokeToAchieveLevel, 100 + static_cast<int>(LevelTarget::Smoke));
    // 134 means that Holi is number 34, and 133 below puts Ballons just before it. Moving either
    // in the enum breaks these checks.
    EXPECT_EQ(l.HoliToAchieveLevel, 134);
    EXPECT_EQ(l.BallonsToAchieveLevel, 133);
}

TEST(LevelStoreKeys, UseTheZeroBasedLevelNumberWithoutSeparator) {
    // The suffix is the level number minus one, so level 1 ends in 0 and level 90 in 89. Any
    // change to this text would cut players off from progress already stored.
    EXPECT_EQ(level_store_keys::starAchievedKey(1), "_LevelsDetails.StarAchieved0");
    EXPECT_EQ(level_store_keys::bestScoreKey(90), "_LevelsDetails.BestScoreCurrentLevel89");
    EXPECT_EQ(level_store_keys::statusTypeKey(31), "_LevelsDetails.eStatusType30");
    EXPECT_EQ(level_store_keys::kIndiaStatus, "IndiaStatus");
}

TEST(LevelNumbering, PacksAndPositions) {
    // Levels 10 and 11 lie on either side of a pack boundary: (10 - 1) / 10 = 0, but (11 - 1) / 10
    // = 1.
    EXPECT_EQ(packPositionOfLevel(10), 0);
    EXPECT_EQ(packPositionOfLevel(11), 1);
    EXPECT_EQ(packPositionOfLevel(31), 0);
    // Level 90 is in pack (90 - 1) / 10 = 8, and 8 % 3 gives position 2, the last pack of its
    // street.
    EXPECT_EQ(packPositionOfLevel(90), 2);
    EXPECT_EQ(packOfLevel(61), 6);
    // Streets change after every 30 levels, so 30 and 31 check both sides of the first change.
    EXPECT_EQ(countryOfLevel(30), COUNTRY::SA);
    EXPECT_EQ(countryOfLevel(31), COUNTRY::WI);
    EXPECT_EQ(countryOfLevel(61), COUNTRY::IND);
}
