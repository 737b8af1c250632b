// Scripted headless runs of the GUI demo and the showcase: screens enter, settle, take a tap by the button's
// name, click once and leave; taps while a screen is still coming in, or off every button, do nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kClick = "April 12-Cricket Sfx-Button click 1";

struct GameRun {
    int status = -1;
    json report;
    std::vector<std::string> log;
};

struct GuiDemoRunTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-gui-demo-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    GameRun run(const std::string& scene, const std::string& input, int frames) {
        const fs::path report = dir / "r.json";
        fs::remove(report);
        const std::string cmd = std::string(STREET_BIN_DIR) + "/street-cricket --headless --scene " + scene +
                                " --input '" + (fs::path(STREET_FIXTURES_DIR) / "input" / input).string() +
                                "' --frames " + std::to_string(frames) + " --data-dir '" + (dir / "data").string() +
                                "' --report '" + report.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
        GameRun r;
        r.status = WEXITSTATUS(std::system(cmd.c_str()));
        if (fs::exists(report)) {
            r.report = json::parse(std::ifstream(report));
            for (const auto& line : r.report.value("log", json::array())) r.log.push_back(line.get<std::string>());
        }
        return r;
    }
};

/// Index of the first log line equal to `line` at or after `from`, or -1.
int findLine(const std::vector<std::string>& log, const std::string& line, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(log.size()); ++i)
        if (log[i] == line) return i;
    return -1;
}

int countContaining(const std::vector<std::string>& log, const std::string& part) {
    int n = 0;
    for (const auto& l : log) n += l.find(part) != std::string::npos;
    return n;
}

int clicks(const json& report) {
    const json sounds = report.value("sounds", json::object());
    return sounds.value(kClick, 0);
}

}  // namespace

TEST_F(GuiDemoRunTest, TapAfterEntryIsDispatchedByNameClicksOnceAndTheScreenLeaves) {
    const GameRun r = run("gui-demo", "gui-demo-tap.json", 200);
    ASSERT_EQ(r.status, 0) << r.report.dump(1);
    EXPECT_EQ(r.report["exit"], "frames");
    // Entered, settled, tapped by name, left, then the next screen of the slot came in: in this order.
    const int entered = findLine(r.log, "screen: GuiDemoScreen");
    const int settled = findLine(r.log, "screen: GuiDemoScreen settled", entered);
    const int tapped = findLine(r.log, "----- In Derived class event handle : PlayButton", settled);
    const int left = findLine(r.log, "screen: GuiDemoScreen left", tapped);
    const int next = findLine(r.log, "screen: GuiDemoDoneScreen", left);
    EXPECT_GE(entered, 0);
    EXPECT_GT(settled, entered);
    EXPECT_GT(tapped, settled);
    EXPECT_GT(left, tapped);
    EXPECT_GT(next, left);
    EXPECT_GE(findLine(r.log, "screen: GuiDemoDoneScreen settled", next), 0);
    EXPECT_EQ(countContaining(r.log, "PlayButton"), 1);
    // One tap, one click, and no other sound.
    ASSERT_TRUE(r.report.contains("sounds")) << r.report.dump(1);
    EXPECT_EQ(r.report["sounds"], json({{kClick, 1}}));
}

TEST_F(GuiDemoRunTest, TapWhileTheScreenIsStillEnteringIsIgnored) {
    // The press and release land on the PLAY button's place before the last item has arrived.
    const GameRun r = run("gui-demo", "gui-demo-early-tap.json", 120);
    ASSERT_EQ(r.status, 0) << r.report.dump(1);
    EXPECT_GE(findLine(r.log, "screen: GuiDemoScreen settled"), 0);
    EXPECT_EQ(countContaining(r.log, "PlayButton"), 0);
    EXPECT_EQ(findLine(r.log, "screen: GuiDemoScreen left"), -1);
    EXPECT_EQ(clicks(r.report), 0);
}

TEST_F(GuiDemoRunTest, ShowcasePlayButtonClicksOnceAndTheSandDoesNot) {
    // One tap on PLAY, one on the sand beside the road.
    const GameRun r = run("showcase", "showcase-play-tap.json", 40);
    ASSERT_EQ(r.status, 0) << r.report.dump(1);
    EXPECT_EQ(clicks(r.report), 1) << r.report.dump(1);
}
