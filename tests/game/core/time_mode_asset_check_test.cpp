// The asset check of the time mode's data on a scene's match controller: every value it needs is named with
// its JSON path when it is missing or out of range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"

namespace fs = std::filesystem;

TEST(TimeModeAssetCheck, NamesEachMissingOrBadValue) {
    const fs::path dir = fs::temp_directory_path() / ("time_mode_check_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "play.json") << R"({"objects": [{"name": "GameManager", "components": [
        {"type": "GameManager", "_TimeModeController": {"TotalTimeAvailable": 0,
         "TimeTobeAddedValues": [15, 30, 45], "CoinsNeededToAddTime": [20, -1, 50, 60]}}]},
      {"name": "Other", "children": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]}]})";
    engine::AssetLibrary assets(dir, dir / "content");
    std::set<std::string> paths;
    for (const auto& p : engine::AssetChecks::instance().runAll(assets))
        if (p.path.find("_TimeModeController") != std::string::npos) paths.insert(p.path);
    const std::string clock = "/objects/0/components/0/_TimeModeController";
    EXPECT_EQ(paths, (std::set<std::string>{clock + "/TotalTimeAvailable", clock + "/TimeTobeAddedValues",
                                            clock + "/CoinsNeededToAddTime/1",
                                            "/objects/1/children/0/components/0/_TimeModeController"}));
    fs::remove_all(dir);
}
