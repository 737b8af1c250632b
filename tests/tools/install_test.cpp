// The installed game: `cmake --install` into a temporary prefix gives a game that runs from any directory on
// its own data (not the build tree's), with its desktop entry and icon, and without the art's sources.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledGameRunsFromAnyDirectoryOnItsOwnData) {
    // The process id in the name gives test processes running at the same time separate trees.
    const fs::path root = fs::temp_directory_path() / ("street-install-" + std::to_string(::getpid()));
    const fs::path prefix = root / "prefix", elsewhere = root / "elsewhere";
    // Creating this folder also creates root, which has to exist before the shell can redirect the
    // install output into it.
    fs::create_directories(elsewhere);
    const std::string install = "cmake --install '" STREET_BUILD_DIR "' --prefix '" + prefix.string() + "' > '" +
                                (root / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << "cmake --install failed, see " << (root / "install.txt");

    const fs::path share = prefix / "share";
    EXPECT_TRUE(fs::is_regular_file(share / "applications" / "street-cricket.desktop"));
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/256x256/apps/street-cricket.png"));
    EXPECT_TRUE(fs::is_regular_file(share / "street-cricket/content/manifest.json"));
    EXPECT_TRUE(fs::is_regular_file(share / "street-cricket/assets/scenes/game.json"));
    // The empty braces are the end iterator, so the count walks the whole installed assets tree.
    // extension() keeps its leading dot, hence ".svg" and not "svg".
    const auto sources = std::count_if(fs::recursive_directory_iterator(share / "street-cricket/assets"), {},
                                       [](const fs::directory_entry& e) {
                                           const auto ext = e.path().extension();
                                           return ext == ".svg" || ext == ".sox" || ext == ".abc";
                                       });
    EXPECT_EQ(sources, 0) << "the art, sound and music sources are built into content/, not installed";

    // Run from a directory that has nothing of the game in it.
    const fs::path report = root / "r.json";
    // The cd happens inside the shell that system() starts, so the test's own working directory
    // stays as it was.
    const std::string run = "cd '" + elsewhere.string() + "' && '" + (prefix / "bin/street-cricket").string() +
                            "' --headless --autoplay --frames 600 --data-dir '" + (root / "data").string() +
                            "' --report '" + report.string() + "' > '" + (root / "out.txt").string() + "' 2>&1";
    // An assertion and not an expectation: without a successful run there may be no report to
    // parse below.
    ASSERT_EQ(WEXITSTATUS(std::system(run.c_str())), 0) << "see " << (root / "out.txt");
    const auto j = nlohmann::json::parse(std::ifstream(report));
    const auto& log = j.at("log");
    // The log entry has to equal this string in full, so a data folder at any other path fails the
    // check.
    const std::string want = "street-cricket: data from " + (share / "street-cricket").string();
    EXPECT_NE(std::find(log.begin(), log.end(), want), log.end()) << "the installed game read another data folder";
    // A report without an "error" key passes too, because value() falls back to the empty string.
    EXPECT_EQ(j.value("error", ""), "");
    EXPECT_EQ(j.at("frames"), 600);
    // A failed assertion returns before this line, so the output files named in the assertion
    // messages are still there to read.
    fs::remove_all(root);
}

}  // namespace
