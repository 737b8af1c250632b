// The bonus creator's score texts (points multiplied by the match, the unmultiplied number shown rising and
// fading until it removes itself), the direct score pop-up, and the balloon timer that a replay drops.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_library.h"
#include "engine/ui/screen_text.h"
#include "game/streets/score_text_handler.h"
#include "street_fixture.h"

using namespace game;
using street_test::StreetMatch;

namespace {

using BonusCreator = StreetMatch;

TEST_F(BonusCreator, ScoreTextsAddMultipliedPointsAndShowTheHitsOwnValue) {
    // A zero score must add nothing and make no text; checking it first also means the single text
    // counted below can come only from the 150 hit.
    creator->createScoreText(0, {0, 2, 20}, engine::Color{0, 1, 0, 1});
    EXPECT_EQ(gm->scoreStatus(), 0);
    EXPECT_EQ(scoreTexts(), 0);

    gm->IncrementScoreMultiplier(2);  // x3
    // The total takes 150 × 3 = 450, while the text keeps the plain 150.
    creator->createScoreText(150, {-3.4f, 6, 20}, engine::Color{0, 1, 0, 1});
    EXPECT_EQ(gm->scoreStatus(), 450);
    std::string text;
    ASSERT_EQ(scoreTexts(&text), 1);
    EXPECT_EQ(text, "150");

    // It sits where the hit is on screen, then rises and fades, keeping the template's colour.
    scoreTextHandler* h = scene().findComponents<scoreTextHandler>().front();
    auto* t = h->object().getComponent<engine::ScreenText>();
    const engine::Vec3 start = h->object().transform().position();
    EXPECT_NEAR(start.x, 0.5f, 1e-3f);
    EXPECT_GT(start.y, 0.5f);
    // The colour passed in was pure green, so red at 1 as well shows that the argument does not
    // tint this text.
    EXPECT_EQ(t->color().g, 1.f);
    EXPECT_EQ(t->color().r, 1.f);
    run(0.5);
    EXPECT_GT(h->object().transform().position().y, start.y + 0.03f);
    EXPECT_LT(t->color().a, 0.9f);
    EXPECT_GE(t->color().a, 0.f);
    // That makes 1.5 s in all, by which time the text has removed itself; h and t are plain
    // pointers and must not be used after this.
    run(1.0);
    EXPECT_EQ(scoreTexts(), 0);
}

TEST_F(BonusCreator, DirectScoresShowAtTheScreenPointInTheirColourAndAdd) {
    // Unlike createScoreText, a zero here still shows a text, so two are expected below.
    creator->CreateDirectScore(0, {0.8f, 0.2f, 0}, engine::Color{1, 0.5f, 0, 1});
    creator->CreateDirectScore(10000, {0.8f, 0.2f, 0}, engine::Color{1, 0.5f, 0, 1});
    EXPECT_EQ(gm->scoreStatus(), 10000);
    std::vector<std::string> shown;
    for (engine::ScreenText* t : scene().findComponents<engine::ScreenText>()) {
        if (t->object().name() != "ScorePopupText") continue;
        shown.push_back(t->text());
        EXPECT_EQ(t->color().g, 0.5f);
        EXPECT_NEAR(t->object().transform().position().x, 0.8f, 1e-6f);
    }
    // The comparison depends on order: the texts must be found in the order they were created.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "10000"}));
}

TEST_F(BonusCreator, AScheduledBalloonComesOnceAndAReplayDropsIt) {
    const auto dir = std::filesystem::temp_directory_path() / "street-bonus-creator-test";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the template is fully written
    // before its directory is added.
    std::ofstream(dir / "TestBalloon.json") << R"({"name": "TestBalloon", "transform": {"position": [3, 9, 30]}})";
    rt->assets().addTemplateDir(dir);
    creator->_gBallon.name = "TestBalloon";
    auto balloons = [&] {
        int n = 0;
        // Only root objects with exactly this name count; each match adds 1.
        for (std::size_t i = 0; i < scene().rootCount(); ++i) n += scene().root(i)->name() == "TestBalloon";
        return n;
    };

    creator->createBallonDummy(0.5f);
    run(0.2);
    EventManager::GameReplayTrigger();
    // This runs to 0.8 s, well past the 0.5 s wait, so a timer that survived the replay would
    // show.
    run(0.6);
    EXPECT_EQ(balloons(), 0);

    creator->createBallonDummy(0.3f);
    creator->createBallonDummy(0.2f);  // restarts the wait: still one balloon
    // At 0.4 s both waits would have run out, so two independent timers would give two balloons.
    run(0.4);
    EXPECT_EQ(balloons(), 1);
    run(0.5);
    EXPECT_EQ(balloons(), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
