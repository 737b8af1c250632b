// The art size sidecars are checked as the texture build reads them: a broken one is named with its key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct Case {
    const char* sidecar;
    const char* expect;  // in the problem, or "" when the sidecar is good
};

TEST(ArtSizeCheck, SidecarsAreReadAsTheBuildReadsThem) {
    const Case cases[] = {
        {R"({"width": 360})", ""},
        {R"({"width": 64, "height": 32})", ""},
        {"{\"width\": 3\xa0}", "store.svg.json"},  // not UTF-8: a parse error naming the file
        {R"({"width": 0})", "whole number of pixels"},
        {R"({"height": 9000})", "whole number of pixels"},
        {R"({"width": "big"})", "whole number of pixels"},
        {R"({"depth": 3})", "unknown key"},
        {R"([360])", "expected an object"},
        {"garbage", "store.svg.json"},
        // Nine-slice borders against the size the 8 x 8 drawing renders at.
        {R"({"width": 16, "slice": [4, 4, 4, 4]})", ""},
        {R"({"slice": [4, 0, 4, 0]})", ""},  // fills the width: stretches down only
        {R"({"slice": [5, 0, 4, 0]})", "wider than the 8x8 picture"},
        {R"({"width": 16, "slice": [1, 9, 1, 8]})", "taller than the 16x16 picture"},
        {R"({"slice": [4, 4, 4, 4]})", "nothing to stretch"},
        {R"({"slice": [1, 2, 3]})", "expected [left, top, right, bottom]"},
        {R"({"slice": [1, 2, 3, -1]})", "expected [left, top, right, bottom]"},
    };
    const fs::path dir = fs::temp_directory_path() / ("street-art-" + std::to_string(::getpid()));
    fs::create_directories(dir / "art" / "shop");
    std::ofstream(dir / "art" / "shop" / "store.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sidecar);
        std::ofstream(dir / "art" / "shop" / "store.svg.json", std::ios::trunc) << c.sidecar;
        AssetLibrary assets(dir, dir / "content");
        std::string found;
        for (auto& p : AssetChecks::instance().runAll(assets))
            if (p.file.find("store.svg.json") != std::string::npos) found += p.file + ": " + p.path + ": " + p.problem + "\n";
        if (*c.expect == 0) EXPECT_EQ(found, "");
        else EXPECT_NE(found.find(c.expect), std::string::npos) << found;
    }
    fs::remove(dir / "art" / "shop" / "store.svg");
    std::ofstream(dir / "art" / "shop" / "store.svg.json", std::ios::trunc) << R"({"width": 8})";
    AssetLibrary assets(dir, dir / "content");
    bool orphan = false;
    for (auto& p : AssetChecks::instance().runAll(assets)) orphan |= p.problem.find("no drawing store.svg") != std::string::npos;
    EXPECT_TRUE(orphan);
    fs::remove_all(dir);
}

}  // namespace
