// The asset check of flip-book animations: a missing atlas, a frame not in the atlas (first frame or animation
// frame), an animation without frames and one with no cycle time are each named with their JSON path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"

namespace fs = std::filesystem;

// A small asset tree is written to disk and checked, and the reported paths must match exactly.
// The sound object, Good, is thus tested as well: any atlas or animation complaint about it would
// add a path.
TEST(FrameNamesAssetCheck, NamesMissingAtlasesFramesAndEmptyAnimations) {
    // The process id keeps runs side by side apart, and the removal clears anything left under the
    // same name.
    const fs::path dir = fs::temp_directory_path() / ("frame_names_check_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "content" / "atlases");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // library reads it.
    std::ofstream(dir / "content" / "atlases" / "icons.json")
        << R"({"texture": "icons", "width": 8, "height": 8, "frames": {"A": [0, 0, 4, 4], "B": [4, 0, 4, 4]}})";
    std::ofstream(dir / "scenes" / "play.json") << R"({"objects": [
      {"name": "Good", "components": [{"type": "SpriteAtlasDataHandler", "_spriteAtlastextAsset": "icons"},
        {"type": "AnimationFrameHandler", "_SpriteFrameName": "A",
         "_ArrAnimationdata": [{"_name": "Run", "_frameNames": ["A", "B"], "_fps": 30, "_loopCycles": -1}]}]},
      {"name": "Bad", "components": [{"type": "SpriteAtlasDataHandler", "_spriteAtlastextAsset": "icons"},
        {"type": "AnimationFrameHandler", "_SpriteFrameName": "Z",
         "_ArrAnimationdata": [{"_name": "Run", "_frameNames": ["A", "C"], "_fps": 0},
                               {"_name": "Idle", "_frameNames": []}]}]},
      {"name": "Holder", "children": [{"name": "NoAtlas", "components": [
        {"type": "SpriteAtlasDataHandler", "_spriteAtlastextAsset": "nothing"}, {"type": "SpriteData"}]}]}]})";
    engine::AssetLibrary assets(dir, dir / "content");
    std::set<std::string> paths;
    // All registered checks run, so the results are filtered by words in the message. A reworded
    // message with neither word would drop out of the set.
    for (const auto& p : engine::AssetChecks::instance().runAll(assets))
        if (p.problem.find("atlas") != std::string::npos || p.problem.find("animation") != std::string::npos)
            paths.insert(p.path);
    // Object 1 is Bad, and its component 1 is the handler, after the atlas at 0.
    const std::string bad = "/objects/1/components/1";
    // Z and C are not in the atlas, the rate is 0 and Idle has no frames. The missing atlas is
    // reported on the object, not on a component.
    EXPECT_EQ(paths, (std::set<std::string>{bad + "/_SpriteFrameName", bad + "/_ArrAnimationdata/0/_frameNames/1",
                                            bad + "/_ArrAnimationdata/0/_fps", bad + "/_ArrAnimationdata/1/_frameNames",
                                            "/objects/2/children/0"}));
    fs::remove_all(dir);
}
