/*
 * Checks how the game picks its asset and content directories from the path of its executable. A
 * throwaway install tree is built under the temp directory, first without a content manifest and
 * then with one, and the lookup is repeated after the change.
 */
#include "engine/app/data_paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DataPaths, AnInstalledGameReadsTheDataBesideItsPrefixElseTheBuildTrees) {
    const fs::path root = fs::temp_directory_path() / ("street-paths-" + std::to_string(::getpid()));
    const fs::path share = root / "share/street-cricket";
    fs::create_directories(root / "bin");
    fs::create_directories(share / "assets");
    fs::create_directories(share / "content");
    const fs::path exe = root / "bin/street-cricket";

    // Assets without built content (a half-removed install) is no install.
    EXPECT_FALSE(engine::locateDataPaths(exe).installed);
    // The share/assets directory exists by now, yet the answer is the build tree's: the two
    // directories are never mixed.
    EXPECT_EQ(engine::locateDataPaths(exe).assets, fs::path(STREET_ASSETS_DIR));

    // An empty JSON object is enough to turn the same lookup into an installed one.
    std::ofstream(share / "content/manifest.json") << "{}";
    const engine::DataPaths installed = engine::locateDataPaths(exe);
    EXPECT_TRUE(installed.installed);
    EXPECT_EQ(installed.assets, share / "assets");
    EXPECT_EQ(installed.content, share / "content");

    // The test program itself runs from the build tree.
    EXPECT_FALSE(engine::locateDataPaths().installed);
    EXPECT_EQ(engine::locateDataPaths(fs::path{}).content, fs::path(STREET_CONTENT_DIR));
    fs::remove_all(root);
}

}  // namespace
