// The shop catalogue files: the shipped roster loads with a sensible price curve, each kind of broken file is
// refused naming the file and the JSON path, and the asset check finds a texture that was never drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"
#include "game/play/roster.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace game;

namespace {

const fs::path kRoster = fs::path(STREET_ASSETS_DIR) / "roster";

// A copy of the shipped roster under <tmp>/assets/roster, removed afterwards.
class RosterCopy {
public:
    // Broken variants are made in a private copy, so the shipped files are never written to. root_
    // has to be set first, since dir() is built from it, and create_directories makes the whole
    // chain down to assets/roster.
    RosterCopy() {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("street-roster-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir());
        for (auto& e : fs::directory_iterator(kRoster)) fs::copy_file(e.path(), dir() / e.path().filename());
    }
    ~RosterCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path assets() const { return root_ / "assets"; }
    fs::path dir() const { return assets() / "roster"; }
    // Parses one file of the copy, lets the caller change the parsed tree and writes it back
    // whole. A change can therefore break the meaning of the data but not the JSON syntax.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j;
        {
            // The inner scope closes the reader before the same file is opened again and
            // truncated.
            std::ifstream in(dir() / file);
            j = json::parse(in);
        }
        change(j);
        // The temporary stream is flushed and closed at the end of this statement, so a loader
        // called next sees the complete file.
        std::ofstream(dir() / file, std::ios::trunc) << j.dump(2);
    }

private:
    fs::path root_;
};

TEST(RosterTest, TheShippedRosterHasAFreeStartAndARisingPriceCurve) {
    const Roster r = loadRoster(kRoster);
    // The size checks are assertions because the lines below index the first entries and call
    // back(), which need lists that are not empty.
    ASSERT_GE(r.players.size(), 6u);
    ASSERT_GE(r.bats.size(), 8u);
    EXPECT_EQ(r.players[0].eStatusType, eStatus::Active);
    EXPECT_EQ(r.players[0].PurchasedCoinRequired, 0);
    EXPECT_EQ(r.bats[0].eStatusType, eStatus::Active);
    EXPECT_EQ(r.bats[0].PurchasedCoinRequired, 0);
    for (std::size_t i = 1; i < r.bats.size(); ++i) {
        // Prices must rise strictly from bat to bat, while the percentage may stay level: 10
        // followed by 10 passes, 10 followed by 5 does not.
        EXPECT_GT(r.bats[i].PurchasedCoinRequired, r.bats[i - 1].PurchasedCoinRequired) << r.bats[i].BatName;
        EXPECT_GE(r.bats[i].ScorePercentage, r.bats[i - 1].ScorePercentage) << r.bats[i].BatName;
    }
    EXPECT_GE(r.bats.back().PurchasedCoinRequired, 2000);
    EXPECT_LE(r.bats.back().PurchasedCoinRequired, 9000);
    EXPECT_EQ(r.coinPacks.size(), 7u);
}

TEST(RosterTest, BrokenFilesNameTheFileAndThePath) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(json&)> change;
        const char* path;
    };
    // Each case breaks one rule and gives the path expected in the error. Indices count from 0,
    // and a duplicate is reported at the later entry: player 2 takes the name of player 0, so the
    // path is /players/2/PlayerName.
    const std::vector<Case> cases = {
        {"negative price", "bats.json", [](json& j) { j["bats"][1]["PurchasedCoinRequired"] = -5; },
         "/bats/1/PurchasedCoinRequired"},
        {"duplicate name", "players.json", [](json& j) { j["players"][2]["PlayerName"] = j["players"][0]["PlayerName"]; },
         "/players/2/PlayerName"},
        {"unknown field", "bats.json", [](json& j) { j["bats"][0]["Colour"] = "red"; }, "/bats/0/Colour"},
        {"status 9", "bats.json", [](json& j) { j["bats"][2]["eStatusType"] = 9; }, "/bats/2/eStatusType"},
        {"percentage", "bats.json", [](json& j) { j["bats"][3]["ScorePercentage"] = 150; }, "/bats/3/ScorePercentage"},
        {"no texture", "players.json", [](json& j) { j["players"][0]["PlayerTexture"] = ""; },
         "/players/0/PlayerTexture"},
        {"two worn", "players.json",
         [](json& j) {
             // The price is cleared along with the status, otherwise the rule that a worn entry
             // must be free could refuse the file first. With two worn players no single entry is
             // to blame, so the path is the list itself.
             j["players"][1]["eStatusType"] = "Active";
             j["players"][1]["PurchasedCoinRequired"] = 0;
         },
         "/players"},
        {"worn but priced", "bats.json", [](json& j) { j["bats"][0]["PurchasedCoinRequired"] = 10; },
         "/bats/0/PurchasedCoinRequired"},
        {"empty list", "coin_packs.json", [](json& j) { j["coinPacks"] = json::array(); }, "/coinPacks"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        RosterCopy copy;
        copy.edit(c.file, c.change);
        try {
            loadRoster(copy.dir());
            // Reached only when the broken file was accepted. The loop carries on, so one run
            // shows all the cases that fail this way.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::LoadError& e) {
            // Only the file name is compared, as the folder in front of it is random.
            EXPECT_EQ(fs::path(e.file()).filename(), c.file) << c.what;
            EXPECT_EQ(e.jsonPath(), c.path) << c.what << ": " << e.what();
        }
    }
    RosterCopy missing;
    fs::remove(missing.dir() / "coin_packs.json");
    // A file that is absent altogether is reported with the same exception type as one with bad
    // content.
    EXPECT_THROW(loadRoster(missing.dir()), engine::LoadError);
}

TEST(RosterTest, TheAssetCheckFindsATextureThatWasNeverDrawn) {
    RosterCopy copy;
    copy.edit("bats.json", [](json& j) { j["bats"][4]["BatTexture"] = "roster_bat_never_drawn"; });
    engine::AssetLibrary assets(copy.assets(), STREET_CONTENT_DIR);
    std::vector<engine::AssetProblem> roster;
    // The run covers every registered check, and the copied assets folder holds nothing but the
    // roster, so the results are narrowed to problems in roster files.
    for (auto& p : engine::AssetChecks::instance().runAll(assets))
        if (p.file.find("roster") != std::string::npos) roster.push_back(p);
    // Exactly one problem means the other bats and players raised none; the assertion also
    // protects the indexing below.
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(fs::path(roster[0].file).filename(), "bats.json");
    EXPECT_EQ(roster[0].path, "/bats/4/BatTexture");
    EXPECT_NE(roster[0].problem.find("roster_bat_never_drawn"), std::string::npos);

    // The same checks on the shipped assets must raise nothing about the roster, so the problem
    // found above comes from the edit.
    engine::AssetLibrary shipped(STREET_ASSETS_DIR, STREET_CONTENT_DIR);
    for (auto& p : engine::AssetChecks::instance().runAll(shipped))
        EXPECT_EQ(p.file.find("roster"), std::string::npos) << p.problem;
}

}  // namespace
