// Fitting texts into their boxes: wrapping at spaces, shrinking to a floor, keeping authored line breaks when
// they fit; and every objective text of the 90 levels fits each box it is shown in (the screens' own boxes,
// fonts and floors, read from the screen files), so none runs out of its panel, pill or pop-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/runtime.h"
#include "engine/ui/font.h"
#include "engine/ui/screen_ui.h"
#include "game/core/levels_details.h"
#include "game/gui/text_fit.h"

namespace fs = std::filesystem;
using game::fitTextToBox;

namespace {

struct TextFit : ::testing::Test {
    engine::Runtime rt{engine::RuntimeConfig{}};
    const engine::Font& font = rt.scene().system<engine::ScreenUI>().fonts().font("LeagueSpartan-Bold");
    static int lines(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(TextFit, WrapsThenShrinksToTheFloorAndKeepsBreaksThatFit) {
    const std::string line = "Hit 2 pirates on the ship and blow up 4 blast cylinders";
    // Wide enough: unchanged at its size.
    auto f = fitTextToBox(font, line, 20, 10, 1, {2000, 100});
    EXPECT_EQ(f.text, line);
    EXPECT_EQ(f.size, 20);
    EXPECT_TRUE(f.fits);
    // Narrow and tall: wrapped at spaces, every line inside the width, at its size.
    f = fitTextToBox(font, line, 20, 10, 1, {200, 400});
    EXPECT_GT(lines(f.text), 1);
    EXPECT_EQ(f.size, 20);
    std::istringstream in(f.text);
    for (std::string l; std::getline(in, l);) EXPECT_LE(font.lineWidth(l, f.size), 200.f) << l;
    // Narrow and low: smaller, but never below the floor.
    f = fitTextToBox(font, line, 20, 10, 1, {200, 40});
    EXPECT_LT(f.size, 20);
    EXPECT_GE(f.size, 10);
    EXPECT_LE(game::measureBlock(font, f.text, f.size, 1).y, 40.5f);
    // Far too small a box: drawn at the floor and reported as not fitting.
    f = fitTextToBox(font, line, 20, 10, 1, {40, 10});
    EXPECT_EQ(f.size, 10);
    EXPECT_FALSE(f.fits);
    // Authored breaks stay when the text fits with them; otherwise the text is wrapped afresh.
    EXPECT_EQ(fitTextToBox(font, "Score 6,000\npoints", 20, 10, 1, {400, 100}).text, "Score 6,000\npoints");
    EXPECT_EQ(fitTextToBox(font, "Score\n6,000\npoints", 20, 10, 1, {400, 30}).text, "Score 6,000 points");
}

struct Box {
    std::string screen, item, source;  // source: "loading" or "hud" objective text of a level
};

TEST_F(TextFit, EveryLevelsObjectiveFitsEveryBoxItIsShownIn) {
    if (!font.hasOutlines()) GTEST_SKIP() << "fonts are not built into the content folder";
    const fs::path assets(STREET_ASSETS_DIR);
    const auto catalogue = game::loadLevelCatalogue(assets / "levels");
    ASSERT_EQ(catalogue._LevelsDetails.size(), 90u);
    const std::vector<Box> boxes = {
        {"LevelLoadedScreen", "Objective Text", "loading"}, {"PauseScreen", "ObjectiveText", "loading"},
        {"LevelCompletedScreenSucess", "ObjectiveText", "loading"},
        {"LevelCompletedScreenFail", "ObjectiveText", "loading"}, {"TimeAttackHUDScreen", "ObjectiveText", "hud"},
        {"ObjectivePopupScreen", "ObjectiveText", "hud"},
        {"LevelLoadingScreenFromReplay", "ObjectiveText", "loading"},
        {"LevelLoadingScreenFromNext", "ObjectiveText", "loading"},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.screen + " / " + b.item);
        const auto screen = nlohmann::json::parse(std::ifstream(assets / "screens" / (b.screen + ".json")));
        nlohmann::json text, item;
        for (const auto& child : screen["children"])
            if (child["name"] == b.item)
                for (const auto& c : child["components"]) {
                    if (c["type"] == "ScreenText") text = c;
                    if (c["type"] == "GUIItemText") item = c;
                }
        ASSERT_TRUE(item.contains("_FitBox")) << "the objective has a box to fit";
        const engine::Vec2 box{item["_FitBox"][0].get<float>(), item["_FitBox"][1].get<float>()};
        const float size = text.value("fontSize", 24.f), floor = item.value("_MinFontSize", size);
        const float spacing = text.value("lineSpacing", 1.f);
        const engine::Font& f = rt.scene().system<engine::ScreenUI>().fonts().font(text.value("font", "LeagueSpartan-Bold"));
        EXPECT_GE(floor, 9.f) << "a floor still readable on a phone";
        for (const auto& level : catalogue._LevelsDetails) {
            const std::string& objective =
                b.source == "hud" ? level._objToBeShownInHUD : level._objectiveTobeShownInLevelLoading;
            const auto fitted = fitTextToBox(f, objective, size, floor, spacing, box);
            EXPECT_TRUE(fitted.fits) << "level " << level.LevelIndex << ": \"" << objective << "\" at "
                                     << fitted.size << " px needs "
                                     << game::measureBlock(f, fitted.text, fitted.size, spacing).x << " x "
                                     << game::measureBlock(f, fitted.text, fitted.size, spacing).y;
        }
    }
}

}  // namespace
