// The West Indies street between rounds: the match controller copies it for a level of its country, and a
// switch to another country leaves nothing of it behind; and the asset check names the file and the JSON path
// of a broken field in the street's data, or of a part the street's objects look for that is missing.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "../street_fixture.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/wi/balloon_handler.h"
#include "game/streets/wi/car_handler.h"
#include "game/streets/wi/wi_street_handler.h"
#include "game/streets/wi_scoring_objects.h"

using namespace game;
using street_test::StreetMatch;

namespace {

namespace fs = std::filesystem;

const char* kWITune = "April 5- west indies -new tunes";
const char* kSATune = "South Africa Game Tune";
const char* kDrive = "April 3- sfx-south africa- car moving through road";

class CountrySwitch : public StreetMatch {
protected:
    std::array<std::size_t, 7> listeners() const {
        return {EventManager::GameStart.size(), EventManager::Pause.size(), EventManager::Resume.size(),
                EventManager::Replay.size(), EventManager::GameNextLevel.size(), EventManager::Quit.size(),
                EventManager::GameOver.size()};
    }
    /// How many of T are still in play, switched off or not.
    template <class T> std::size_t inPlay() {
        std::size_t n = 0;
        for (T* c : scene().findComponents<T>(true)) n += c->object().destroyRequested() ? 0 : 1;
        return n;
    }
    /// The tune the music player was last asked to play.
    std::string tune() const {
        std::string last;
        for (const auto& h : audio->heard(engine::AudioRequest::Play))
            if (h.clip == kWITune || h.clip == kSATune) last = h.clip;
        return last;
    }
};

TEST_F(CountrySwitch, AWestIndiesRoundLeavesNothingBehindForTheNextCountry) {
    gm->CheckBuild = false;  // the street is copied for the match
    gm->WIStreetTemplate = {"WIStreet"};
    gm->SAStreetTemplate = {"SAStreet"};
    const auto before = listeners();

    gm->_eCOUNTRY = COUNTRY::WI;
    gm->InstantiateCountry();
    ASSERT_TRUE(gm->_instantiatedCountry);
    EXPECT_TRUE(gm->_instantiatedCountry->getComponent<WiStreetHandler>());
    EXPECT_EQ(tune(), kWITune);
    run(0.05);
    EXPECT_EQ(gm->_LevelHudHandler._BallCountMesh.get(), gm->_instantiatedCountry->find("BallBoard/Face/BallCount"))
        << "the ball count goes on the street's board";
    EventManager::GameStartTrigger();
    run(4.0);  // the blimp, the car and the first board men are out
    ASSERT_EQ(inPlay<BalloonHandler>(), 2u);
    ASSERT_EQ(inPlay<CarHandler>(), 1u);
    EXPECT_EQ(heard(kDrive), 1);
    ASSERT_GE(inPlay<WiScoringObjects>(), 30u);
    auto& clock = *gm->_instantiatedCountry->find("ClockTower/ClockHead")->getComponent<ScoringObjectsUtiliser>();
    clock.CollidedThis(clock.transform(), clock.transform().position(), POWERUPTYPE::NOTHING);
    run(0.1);
    ASSERT_EQ(inPlay<BonusObjectHandler>(), 2u) << "the clock's token and the cable car's";

    // On to the next level, of the next country.
    EventManager::GameNextLevelTrigger();
    run(0.05);
    EXPECT_FALSE(gm->_instantiatedCountry);
    EXPECT_EQ(inPlay<WiScoringObjects>(), 0u) << "street, blimp, car and men are gone";
    EXPECT_EQ(inPlay<BonusObjectHandler>(), 0u) << "and the rewards they let out";
    EXPECT_EQ(inPlay<WiStreetHandler>(), 0u);
    EXPECT_EQ(listeners(), before) << "and every call-back they added";
    EXPECT_FALSE(creator->BalloonTimer.isTimerRunning);
    EXPECT_FALSE(creator->CarTimer.isTimerRunning);

    gm->_eCOUNTRY = COUNTRY::SA;
    gm->InstantiateCountry();
    EXPECT_EQ(tune(), kSATune) << "the island's tune gives way";
    run(0.05);
    EventManager::GameStartTrigger();
    run(12.0);  // longer than any blimp or car of the island would wait
    EXPECT_EQ(inPlay<WiScoringObjects>(), 0u);
    EXPECT_EQ(heard(kDrive), 1) << "no car comes down the South Africa street";
}

TEST(WIStreetAssetCheck, ABrokenFieldIsNamedByFileAndJsonPath) {
    struct Case {
        const char* field;  // a component of the street's root, or of its child, with one bad field
        const char* path;
    };
    const Case cases[] = {
        {R"({"type": "WiStreetHandler", "OrlandoGenerationClass": [{"GenerationPoint": [0, 1]}]})",
         "/components/0/OrlandoGenerationClass/0/GenerationPoint"},
        {R"({"type": "WiStreetHandler", "_gOrlandoHouseObjects1": [{"ref": "./NoSuchTower"}]})",
         "/components/0/_gOrlandoHouseObjects1/0"},
        {R"({"type": "WiStreetHandler", "_gConeObject": {"template": "NoSuchCone"}})", "/components/0/_gConeObject"},
        {R"({"type": "WiStreetHandler", "OrlandoGenerationClass": [{"_GenerationPoints": [[0, 1, 2]]}, {}]})",
         "/components/0/OrlandoGenerationClass/1/_GenerationPoints"},
        {R"({"type": "WiStreetHandler", "_gOrlandoHouseObjects2": []})", "/components/0/_gOrlandoHouseObjects2"},
    };
    const Case childCases[] = {
        {R"({"type": "VanHandler", "_VanType": "TRUCK"})", "/children/0/components/0/_VanType"},
        {R"({"type": "ArchHandler", "_eanimType": "_tBoard", "_GenerationValues": [{"GenerationPoints": "up"}]})",
         "/children/0/components/0/_GenerationValues/0/GenerationPoints"},
        {R"({"type": "CableCarHandler", "_fMaxRange": "far"})", "/children/0/components/0/_fMaxRange"},
        {R"({"type": "OrlandoHandler", "_idoomindex": 1, "_spin": 3})", "/children/0/components/0/_spin"},
        {R"({"type": "ArchHandler", "_eanimType": "_tBoard"})", "/children/0/components/0"},  // no lamps
        {R"({"type": "TargetManHandler", "_Index": 1})", "/children/0/components/0/_gManTarget"},
    };
    auto problemsOf = [](const std::string& file) {
        const fs::path dir = fs::temp_directory_path() / ("wi_street_check_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        std::ofstream(dir / "templates" / "WIStreet.json") << file;
        engine::AssetLibrary assets(dir, dir / "content");
        std::set<std::string> paths;
        for (const auto& p : engine::AssetChecks::instance().runAll(assets))
            if (p.file.find("WIStreet.json") != std::string::npos) paths.insert(p.path);
        fs::remove_all(dir);
        return paths;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto paths = problemsOf(std::string(R"({"name": "WI", "components": [)") + c.field + "]}");
        EXPECT_EQ(paths.count(c.path), 1u) << "found: " << ::testing::PrintToString(paths);
    }
    for (const Case& c : childCases) {
        SCOPED_TRACE(c.field);
        const auto paths = problemsOf(std::string(R"({"name": "WI", "children": [{"name": "Part", "components": [)") +
                                      c.field + "]}]}");
        EXPECT_EQ(paths.count(c.path), 1u) << "found: " << ::testing::PrintToString(paths);
    }
}

}  // namespace
