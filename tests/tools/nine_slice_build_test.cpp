// The texture step's nine-slice pictures: a compact PNG that holds the whole picture's corners and edges
// pixel for pixel, a table of the whole size and borders, the manifest entry, and a clear error where the
// part that would be stretched is not uniform.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kTool = fs::path(STREET_ASSETS_DIR).parent_path() / "tools" / "content" / "content_build.py";

// A cream panel with a brown outline and a white top band: uniform between its rounded corners and bands.
const char* kPanel = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40">
  <rect x="2" y="2" width="56" height="36" rx="8" fill="#FFF3E0" stroke="#6D4C41" stroke-width="2"/>
  <rect x="10" y="4" width="40" height="6" fill="#FFFFFF"/></svg>)";

class NineSliceBuild : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("street-slice-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs one content step; returns its exit status, its error output in `err`.
    int run(const std::string& args, std::string& err) {
        const fs::path log = dir_ / "err.txt";
        const int status = std::system(("python3 '" + kTool.string() + "' " + args + " 2>'" + log.string() + "'").c_str());
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        err = s.str();
        return status;
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // Renders `svg` as a nine-slice with `slice` (a JSON array); the exit status.
    int buildSliced(const std::string& svg, const std::string& slice, std::string& err) {
        write("pic.svg", svg);
        write("pic.svg.json", "{\"slice\": " + slice + "}");
        return run("texture '" + (dir_ / "pic.svg").string() + "' '" + (dir_ / "pic.png").string() + "' --slice-out '" +
                       (dir_ / "pic.json").string() + "'",
                   err);
    }
    fs::path dir_;
};

TEST_F(NineSliceBuild, CompactPictureKeepsCornersAndEdgesAndTheTableTheWholeSize) {
    std::string err;
    write("whole.svg", kPanel);
    ASSERT_EQ(run("texture '" + (dir_ / "whole.svg").string() + "' '" + (dir_ / "whole.png").string() + "'", err), 0) << err;
    ASSERT_EQ(buildSliced(kPanel, "[12, 12, 12, 12]", err), 0) << err;
    engine::Image whole, compact;
    ASSERT_TRUE(engine::loadImage(dir_ / "whole.png", whole));
    ASSERT_TRUE(engine::loadImage(dir_ / "pic.png", compact));
    ASSERT_EQ(compact.width, 12 + 4 + 12);
    ASSERT_EQ(compact.height, 12 + 4 + 12);
    // Every compact pixel is the whole picture's pixel it stands for: borders as they are, the middle within 2 levels.
    for (int y = 0; y < compact.height; ++y)
        for (int x = 0; x < compact.width; ++x) {
            const int wx = x < 12 ? x : x >= 16 ? x - 16 + 60 - 12 : 30;
            const int wy = y < 12 ? y : y >= 16 ? y - 16 + 40 - 12 : 20;
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(compact.at(x, y)[c], whole.at(wx, wy)[c], (x < 12 || x >= 16) && (y < 12 || y >= 16) ? 0 : 2)
                    << "at " << x << "," << y;
        }
    const json table = json::parse(std::ifstream(dir_ / "pic.json"));
    EXPECT_EQ(table, json::parse(R"({"width": 60, "height": 40, "slice": [12, 12, 12, 12]})"));

    // The manifest carries each table by its texture's name, beside what was configured.
    std::ofstream(dir_ / "base.json") << R"({"textures": {"pic": "textures/pic.png"}})";
    ASSERT_EQ(run("manifest '" + (dir_ / "base.json").string() + "' '" + (dir_ / "manifest.json").string() + "' '" +
                      (dir_ / "pic.json").string() + "'",
                  err),
              0)
        << err;
    const json manifest = json::parse(std::ifstream(dir_ / "manifest.json"));
    EXPECT_EQ(manifest["textures"]["pic"], "textures/pic.png");
    EXPECT_EQ(manifest["slices"]["pic"], table);
}

TEST_F(NineSliceBuild, ThreeSliceKeepsTheSideItsBordersFill) {
    // A pill: round across its height, so only its width stretches.
    std::string err;
    ASSERT_EQ(buildSliced(R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="20">
      <rect x="1" y="1" width="78" height="18" rx="9" fill="#3E2723"/></svg>)", "[12, 10, 12, 10]", err), 0) << err;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::imageSize(dir_ / "pic.png", w, h));
    EXPECT_EQ(w, 28);
    EXPECT_EQ(h, 20);
}

TEST_F(NineSliceBuild, AMiddleThatIsNotUniformFailsNamingTheFileAndWhere) {
    struct Case {
        const char* svg;
        const char* slice;
        const char* expect;
    };
    const Case cases[] = {
        // A dot in the middle: the columns there differ.
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40"><rect width="60" height="40" fill="#FFF3E0"/>
           <circle cx="30" cy="20" r="4" fill="#E53935"/></svg>)", "[8, 8, 8, 8]", "middle is not uniform: column"},
        // A gradient down the picture: uniform across, but the rows differ.
        {R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40"><defs><linearGradient id="g" x2="0" y2="1">
           <stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>
           <rect width="60" height="40" fill="url(#g)"/></svg>)svg", "[8, 8, 8, 8]", "middle is not uniform: row"},
        {kPanel, "[40, 8, 30, 8]", "larger than the 60x40 picture"},
        {kPanel, "[30, 20, 30, 20]", "no middle to stretch"},
        {kPanel, "[8, 8, 8]", "\"slice\" must be [left, top, right, bottom]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        std::string err;
        fs::remove(dir_ / "pic.png");
        EXPECT_NE(buildSliced(c.svg, c.slice, err), 0);
        EXPECT_NE(err.find("pic.svg"), std::string::npos) << err;
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "pic.png")) << "a failed step leaves no picture";
    }
}

}  // namespace
