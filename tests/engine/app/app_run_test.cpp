// The street-cricket program itself: headless runs, reports, determinism, bad options and load errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/storage/store.h"

namespace fs = std::filesystem;

namespace {

struct Run {
    int status;
    nlohmann::json report;
};

Run runGame(const std::string& args, const fs::path& dir) {
    const fs::path report = dir / "r.json";
    fs::remove(report);
    const std::string cmd = std::string(STREET_BIN_DIR) + "/street-cricket --headless " + args + " --report '" +
                            report.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    Run r{WEXITSTATUS(rc), nullptr};
    if (fs::exists(report)) r.report = nlohmann::json::parse(std::ifstream(report));
    return r;
}

nlohmann::json withoutWallClock(nlohmann::json j) {
    j.erase("wall_seconds");
    return j;
}

struct AppRunTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-app-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(AppRunTest, SameSeedSameReport) {
    const auto a = runGame("--frames 120 --seed 1 --data-dir '" + (dir / "d1").string() + "'", dir);
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(a.report["frames"], 120);
    EXPECT_EQ(a.report["exit"], "frames");
    const auto b = runGame("--frames 120 --seed 1 --data-dir '" + (dir / "d2").string() + "'", dir);
    EXPECT_EQ(withoutWallClock(a.report), withoutWallClock(b.report));
}

TEST_F(AppRunTest, ASimulatedSlowOrFastDisplayPlaysTheSameRound) {
    // Level 1's first round played by the autoplay as a 15, 30 and 144 fps display would show it.
    const std::string play = "--autoplay --level 1 --seed 7 --max-rounds 1 --seconds 120";
    const auto base = runGame(play + " --data-dir '" + (dir / "d60").string() + "'", dir);
    ASSERT_EQ(base.status, 0);
    ASSERT_EQ(base.report["rounds"].size(), 1u);
    for (int fps : {15, 30, 144}) {
        SCOPED_TRACE(fps);
        const auto r = runGame(play + " --fps " + std::to_string(fps) + " --data-dir '" +
                                   (dir / ("d" + std::to_string(fps))).string() + "'",
                               dir);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.report["rounds"], base.report["rounds"]);
        EXPECT_EQ(r.report["frames"], base.report["frames"]);
    }
}

TEST_F(AppRunTest, TheTourExploresTheScreensFromLaunchOrFromAGivenGame) {
    // Headless it draws nothing, but it walks the same way a window's tour does and ends by itself.
    // The shop, its lists, the daily spins, and (a fresh wallet spent, a dearer player tried) the
    // not-enough-coins pop-up.
    const std::set<std::string> menus = {"MainScreen", "SettingsPage", "TutorialScreen", "ShopScreen",
                                         "PlayerSelectionSubScreen", "BatsSelectionSubScreen", "CoinSubScreen",
                                         "NotEnoughCoinScreen", "BonusScreen"};
    // From launch the loading screen comes first.
    const std::set<std::string> level = {"LevelLoadedScreen", "TimeAttackHUDScreen", "ObjectivePopupScreen",
                                         "PauseScreen", "RoundFinishedPopup", "LevelCompletedScreenSucess",
                                         "LevelLoadingScreenFromNext", "LevelCompletedScreenFail",
                                         "LevelLoadingScreenFromReplay"};
    const std::set<std::string> clock = {"LevelLoadedScreen", "TimeAttackHUDScreen", "PauseScreen",
                                         "TimeOverPopupDisplay", "TimeModeGameOverScreen", "GetMoreTimePopup"};
    std::set<std::string> fromLaunch = menus, fromLevel = menus, fromClock;
    // From launch: the level selection with its packs (a locked one's offer), a level won and one lost, the time game.
    fromLaunch.insert(level.begin(), level.end());
    fromLaunch.insert(clock.begin(), clock.end());
    fromLaunch.insert({"LoadingScreen", "LevelSelectionScreen", "Scene1Pack1SubScreen", "PackLockedScreen",
                       "LevelLoadingScreen"});
    fromLevel.insert(level.begin(), level.end());
    fromLevel.insert(clock.begin(), clock.end());
    fromClock = clock;  // the time game's menu button reopens the game on the time game asked for
    for (const auto& [mode, want] : {std::pair{std::string(""), fromLaunch}, std::pair{std::string("--level 1"), fromLevel},
                                     std::pair{std::string("--time-mode"), fromClock}}) {
        SCOPED_TRACE(mode);
        const fs::path tour = dir / ("tour" + std::to_string(want.size()));
        const auto r = runGame(mode + " --seed 7 --seconds 1500 --tour '" + tour.string() + "' --data-dir '" +
                                   (dir / ("d" + mode)).string() + "'",
                               dir);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.report["exit"], "quit") << "the tour ends by itself";
        std::set<std::string> seen;
        for (const auto& s : r.report["tour"]) seen.insert(s.get<std::string>());
        for (const auto& s : want) EXPECT_TRUE(seen.count(s)) << s;
        // The list: every screen reached once, in order, each later one with the tap that reached it and the
        // taps from the first screen on.
        const auto list = nlohmann::json::parse(std::ifstream(tour / "tour.json"));
        ASSERT_FALSE(list["screens"].empty());
        std::set<std::string> listed;
        for (const auto& entry : list["screens"]) {
            const std::string name = entry["screen"];
            EXPECT_TRUE(listed.insert(name).second) << name << " listed twice";
            if (entry["from"].get<std::string>().empty()) continue;  // reached before any tap (the game's start)
            EXPECT_FALSE(entry["tap"].get<std::string>().empty()) << name;
            ASSERT_FALSE(entry["path"].empty()) << name;
            EXPECT_EQ(entry["path"].back().get<std::string>(),
                      entry["from"].get<std::string>() + "/" + entry["tap"].get<std::string>());
        }
        for (const auto& s : want) EXPECT_TRUE(listed.count(s)) << s << " missing from tour.json";
        if (mode.empty()) {
            EXPECT_EQ(list["screens"][0]["screen"], "LoadingScreen");
            EXPECT_EQ(list["screens"][1]["screen"], "MainScreen");
        }
    }
}

TEST_F(AppRunTest, AutoplayFromLaunchGoesThroughTheMenuPlaysAndComesBack) {
    const auto r = runGame("--autoplay --seed 7 --seconds 400 --max-rounds 4 --data-dir '" + (dir / "d").string() + "'", dir);
    ASSERT_EQ(r.status, 0);
    std::vector<std::string> scenes, menus;
    const auto& log = r.report["log"];
    std::size_t firstMenu = log.size(), firstRound = log.size(), menuAfterRound = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::string line = log[i];
        if (line == "screen: MainScreen" && firstMenu == log.size()) firstMenu = i;
        if (line.rfind("round: ", 0) == 0 && firstRound == log.size()) firstRound = i;
        if (line == "screen: MainScreen" && i > firstRound && menuAfterRound == log.size()) menuAfterRound = i;
        if (line.rfind("scene: ", 0) == 0) scenes.push_back(line);
    }
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.front(), "scene: loading");
    EXPECT_LT(firstMenu, firstRound) << "the menu comes before play";
    EXPECT_FALSE(r.report["rounds"].empty()) << "a game was played";
    EXPECT_LT(menuAfterRound, log.size()) << "and the autoplay came back to the menu";
}

TEST_F(AppRunTest, TheBackKeyOnTheMainMenuClosesTheGame) {
    // The loading scene takes 3 s; by frame 600 the menu has settled.
    std::ofstream(dir / "back.json") << R"([{"frame": 600, "key": "Escape", "down": true},
                                           {"frame": 602, "key": "Escape", "down": false}])";
    const auto r = runGame("--frames 3000 --input '" + (dir / "back.json").string() + "' --data-dir '" +
                               (dir / "d").string() + "'",
                           dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.report["exit"], "quit");
    EXPECT_LT(r.report["frames"].get<int>(), 700);
}

TEST_F(AppRunTest, BadOptionsAndMissingScenesFail) {
    for (const char* bad : {"--bogus", "--seconds nan", "--seed -1", "--seed 18446744073709551616", "--seed 7x",
                            "--fps 0"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(runGame(std::string("--frames 2 ") + bad, dir).status, 2);
    }
    // A report that cannot be written is found out before the run, not after it.
    EXPECT_EQ(std::system((std::string(STREET_BIN_DIR) + "/street-cricket --headless --frames 2 --report " +
                           (dir / "no-such-dir" / "r.json").string() + " > /dev/null 2>&1").c_str()) >> 8, 2);
    // A name that is not UTF-8 still gives a whole report that says what was wrong.
    const auto odd = runGame("--frames 2 --scene \"$(printf '\\240')\" --data-dir '" + (dir / "d").string() + "'", dir);
    EXPECT_EQ(odd.status, 1);
    ASSERT_TRUE(odd.report.is_object());
    EXPECT_EQ(odd.report["exit"], "error");
    EXPECT_NE(odd.report["error"].get<std::string>().find("missing scene"), std::string::npos);
    const auto missing = runGame("--frames 2 --scene no-such-scene --data-dir '" + (dir / "d").string() + "'", dir);
    EXPECT_NE(missing.status, 0);
    EXPECT_EQ(missing.report["exit"], "error");
    EXPECT_NE(missing.report["error"].get<std::string>().find("no-such-scene"), std::string::npos);
    // A data directory that cannot be created (a file is in the way) is a clear error at start.
    std::ofstream(dir / "file") << "x";
    EXPECT_NE(runGame("--frames 2 --data-dir '" + (dir / "file" / "sub").string() + "'", dir).status, 0);
}

TEST_F(AppRunTest, SecondsLimitUsesGameTime) {
    const auto r = runGame("--seconds 2 --data-dir '" + (dir / "d").string() + "'", dir);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.report["exit"], "seconds");
    EXPECT_NEAR(r.report["seconds"].get<double>(), 2.0, 1.0 / 30);
}

TEST_F(AppRunTest, FirstLaunchGrantsCoinsOnce) {
    // Past the 3 s loading scene into the game scene, where the first launch is noticed.
    const std::string data = "--frames 240 --data-dir '" + (dir / "player").string() + "'";
    ASSERT_EQ(runGame(data, dir).status, 0);
    int coinsAfterFirst = -1;
    {
        auto store = engine::Store::open(dir / "player");
        EXPECT_EQ(store->getInt("firstTime", 0), 1);
        coinsAfterFirst = store->getInt("TotalCoin", -1);
        EXPECT_EQ(coinsAfterFirst, 200);
        store->setInt("TotalCoin", 150);  // spent some between launches
        store->save();
    }
    ASSERT_EQ(runGame(data, dir).status, 0);
    auto store = engine::Store::open(dir / "player");
    EXPECT_EQ(store->getInt("TotalCoin", -1), 150) << "the second launch grants nothing";
}
