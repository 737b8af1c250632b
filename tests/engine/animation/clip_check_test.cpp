// The clip rules of asset-check: broken clip files, clips an Animation lists that do not exist, and track
// paths missing under the object that plays the clip (also through a nested template).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/animation/animation_clip.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Tests the clip rules at two levels: single JSON texts go straight to the clip parser, and whole
// folders of clips and templates go through the registered asset checks. Both ways end in a string
// of messages, in which the tests search for pieces, so the wording and the field paths of those
// messages are part of what is held fixed. Files must be written before the checks run, since the
// asset library is created for that one call.
struct ClipCheckTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-clipcheck-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir / "clips");
        fs::create_directories(dir / "templates");
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::string problems() {
        AssetLibrary assets(dir, dir / "content");
        std::string all;
        for (auto& p : AssetChecks::instance().runAll(assets)) all += p.problem + "\n";
        return all;
    }
};

// Returns the parser's message, or an empty string when the clip is accepted. Only LoadError is
// caught, so text that is not JSON at all throws out of here and fails the test.
std::string parseError(const std::string& text) {
    try {
        AnimationClip::fromJson(nlohmann::json::parse(text), "T", "T.json");
    } catch (const LoadError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(ClipCheckTest, BadClipFilesNameTheFieldAtFault) {
    // The expected pieces name the field by its path, with indices from zero: the second key of
    // the first track is /tracks/0/keys/1.
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"tracks": [{"property": "position", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [0,0,0]}]}]})",
         "/tracks/0/keys/1/time: keys out of order"},
        {R"({"tracks": [{"property": "colour", "keys": [{"time": 0, "value": "#FFFFFF"}]}]})", "/tracks/0/property: unknown property"},
        {R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]})", "/tracks/0/keys/0/value: expected a position"},
        {R"({"tracks": [{"property": "color", "keys": [{"time": 0, "value": [2, 0, 0]}]}]})", "colour components go from 0 to 1"},
        {R"({"tracks": [{"property": "active", "interpolation": "smooth", "keys": [{"time": 0, "value": true}]}]})", "can only step"},
        {R"({"wrap": "Forever"})", "/wrap: unknown wrap mode"},
        {R"({"length": 1, "events": [{"time": 2, "method": "Go"}]})", "/events/0/time: the event lies after"},
        {R"({"speed": 2})", "/speed: unknown field"},
        {R"({"tracks": [{"property": "scale", "keys": []}]})", "/tracks/0/keys: a track needs a list of keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A clip that is wrongly accepted fails here too, because its empty message contains none
        // of the expected pieces.
        EXPECT_NE(parseError(c.json).find(c.expected), std::string::npos) << parseError(c.json);
    }
    // The counterpart: a clip that uses most of the same fields correctly, with its event at 1
    // inside the length of 2, must give no message.
    EXPECT_EQ(parseError(R"({"length": 2, "wrap": "PingPong", "tracks": [{"path": "A/B", "property": "rotation",
        "interpolation": "smooth", "keys": [{"time": 0, "value": [0,0,0]}, {"time": 2, "value": [0,90,0]}]}],
        "events": [{"time": 1, "method": "Go", "text": "x"}]})"), "");
}

TEST_F(ClipCheckTest, AssetCheckFindsBrokenClipsMissingClipsAndMissingPaths) {
    write("clips/Broken.json", R"({"tracks": [{"property": "spin", "keys": [{"time": 0, "value": 1}]}]})");
    write("clips/Reach.json", R"({"tracks": [
        {"path": "Arm/Hand", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"path": "Leg", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    // Leg comes from the nested template's own children; Arm/Hand exists, Tail/Tip does not.
    write("clips/Tailwag.json", R"({"tracks": [{"path": "Tail/Tip", "property": "scale", "keys": [{"time": 0, "value": 1}]}]})");
    // Ghost has no file and stands third in the list, hence the index 2 in the expected message.
    write("templates/Body.json", R"({"name": "Body", "children": [{"name": "Leg"}],
        "components": [{"type": "Animation", "clips": ["Reach", "Tailwag", "Ghost"]}]})");
    // Here the nested Body gains Arm and Hand, so "Arm/Hand" resolves in Figure but not in Body by
    // itself, and "Tail/Tip" resolves in neither.
    write("templates/Figure.json", R"({"name": "Figure", "children": [
        {"template": "Body", "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]}]})");
    // The checks may report more than this test is about, so it looks for each piece instead of
    // comparing the whole text.
    const std::string p = problems();
    EXPECT_NE(p.find("Broken.json: /tracks/0/property: unknown property \"spin\""), std::string::npos) << p;
    EXPECT_NE(p.find("/components/0/clips/2: missing clip \"Ghost\""), std::string::npos) << p;
    EXPECT_NE(p.find("clip \"Tailwag\" animates \"Tail/Tip\""), std::string::npos) << p;
    EXPECT_NE(p.find("clip \"Reach\" animates \"Arm/Hand\""), std::string::npos) << p;  // in Body alone
    // Body has its own Leg, which Figure takes over through the nesting, so this path must not be
    // reported for either.
    EXPECT_EQ(p.find("animates \"Leg\""), std::string::npos) << p;
}
