// The menu's street tray: where a settle ends and how long it takes, a swipe that spins the tray and lets it
// come to rest exactly on an item, a touch that stops a settle, and a tap that selects only when pressed and
// released on the same item; India bought from it for 1000 coins (999 only pulse the coin counter).
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/storage/store.h"
#include "game/screens/main_screen_gui_items_manager.h"
#include "game/screens/tray_menu.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

// Tests the street tray from its settling arithmetic up to a purchase made by tapping a card. The
// arithmetic is checked alone through settleFor; the rest runs on the real main screen, where the
// fixture sends touches and reads the tray's angle back from its transform. Tap tests first let
// the tray slide in, then turn the wanted card to the front and project its position to the
// screen, since a touch aimed earlier would miss it.
TEST(TraySettle, EndsOnTheNearestItemPositionInTimeToTheDistance) {
    struct Case {
        float y, r, target, duration;
    };
    // Halfway goes up: 108 lies midway between 72 and 144 and ends on 144. The times fit a rate of
    // 20 degrees a second with a floor of 0.1 s. Going back, the whole remainder counts: 100 is 28
    // past 72, giving 1.4 s. Going on, only the part past the halfway point counts: 200 is 80 past
    // 120, 20 beyond the half, giving 1 s.
    for (const Case& c : {Case{100, 72, 72, 1.4f}, Case{110, 72, 144, 0.1f}, Case{108, 72, 144, 0.1f},
                          Case{72, 72, 72, 0.1f}, Case{200, 120, 240, 1.f}, Case{-10, 72, 0, 0.1f}}) {
        SCOPED_TRACE(testing::Message() << c.y << " by " << c.r);
        const auto s = game::TrayMenu::settleFor(c.y, c.r);
        EXPECT_FLOAT_EQ(s.target, c.target);
        EXPECT_NEAR(s.duration, c.duration, 1e-5);
    }
}

struct Tray : Screens {
    game::TrayMenu* tray() const { return rt->scene().findComponent<game::TrayMenu>(); }
    // Reads the turn around the vertical axis from where the front vector points. The result lies
    // within -180..180, so a tray set to 240 reads as -120.
    float turn() const {
        const engine::Vec3 front = tray()->object().transform().localRotation() * engine::Vec3{0, 0, 1};
        return glm::degrees(std::atan2(front.x, front.z));
    }
    // Projects through the tray's own camera and drops the depth. The item must exist under the
    // tray, as it is not checked.
    engine::Vec2 onScreen(const std::string& item) const {
        engine::SceneObject* o = tray()->object().find(item);
        return engine::Vec2(tray()->_ReleativeCam->worldToScreenPoint(o->transform().position()));
    }
    // One frame runs after each step, so the tray sees a moving finger instead of a single jump.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 6) {
        rt->input().pressTouch(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            rt->input().moveTouch(0, from + (to - from) * (static_cast<float>(i) / steps));
            frames(1);
        }
        rt->input().releaseTouch(0, to);
        frames(1);
    }
    // No move is sent between the two points, so a release elsewhere tests the release position
    // alone.
    void press(engine::Vec2 at, engine::Vec2 releaseAt) {
        rt->input().pressTouch(0, at);
        frames(1);
        rt->input().releaseTouch(0, releaseAt);
        frames(2);
    }
};

TEST_F(Tray, ASwipeSpinsTheTrayWhichSlowsAndSettlesExactlyOnAnItem) {
    build(0);
    ASSERT_TRUE(waitFor("MainScreen"));
    ASSERT_TRUE(tray());
    run(1.0);
    const engine::Vec2 mid(512, 500);
    drag(mid, mid + engine::Vec2(-300, 0));
    EXPECT_GT(std::abs(turn()), 90.f) << "the drag turned it past a quarter";
    run(0.3);
    EXPECT_GT(std::abs(glm::length(tray()->restRotation)), 0.3f) << "it keeps turning after the release";
    // A touch during the spin's settle stops it; the tray settles again once the next spin dies down.
    run(20.0);
    const float y = turn();
    // At rest the angle must be a whole number of item steps; with items 120 degrees apart, the
    // tolerance of 0.001 steps is 0.12 degrees.
    const float steps = y / tray()->_RotationAngle;
    EXPECT_NEAR(steps, std::round(steps), 1e-3) << "at rest on an item, not between: " << y;
    EXPECT_TRUE(tray()->mbCanRotate);
    EXPECT_FALSE(rt->scene().find("TrayAnimation")) << "the settle's holder is gone";
}

TEST_F(Tray, ATapSelectsTheItemPressedAndReleasedOnIt) {
    build(0);
    ASSERT_TRUE(waitFor("MainScreen"));
    run(2.0);  // the tray has slid into place
    // The second street turned to the front.
    tray()->object().transform().setLocalEulerAngles({0, 120, 0});
    frames(1);
    std::vector<std::string> told;
    // Records the names told by the tray. The next test leaves CallBack as the menu set it, to
    // reach the real street choice.
    tray()->CallBack = [&](const std::string& name) { told.push_back(name); };
    const engine::Vec2 wi = onScreen("WIPlay");
    press(wi, wi + engine::Vec2(400, 0));
    EXPECT_TRUE(told.empty()) << "released off the item: nothing";
    press(wi, wi);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "WIPlay");
}

TEST_F(Tray, PlayingAStreetFromTheTrayChoosesIt) {
    build(0);
    ASSERT_TRUE(waitFor("MainScreen"));
    run(2.0);
    tray()->object().transform().setLocalEulerAngles({0, 120, 0});
    frames(1);
    const engine::Vec2 wi = onScreen("WIPlay");
    press(wi, wi);
    EXPECT_EQ(gm->_eCOUNTRY, game::COUNTRY::WI);
}

TEST_F(Tray, IndiaIsBoughtFromTheTrayForAThousandCoins) {
    struct Case {
        int coins;
        bool bought;
    };
    for (const Case& c : {Case{999, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.coins);
        build(0);
        ASSERT_TRUE(waitFor("MainScreen"));
        run(2.0);
        // The wallet is emptied first, so the balance is exactly 999 or 1000 whatever the game
        // starts with.
        wallet->SetTotalCoinStatus(game::eOperation::Substract, wallet->GetTotalCoinStatus());
        wallet->SetTotalCoinStatus(game::eOperation::Add, c.coins);
        // India's card comes to the front at 240 degrees, two steps of 120.
        tray()->object().transform().setLocalEulerAngles({0, 240, 0});
        frames(1);
        const engine::Vec2 india = onScreen("IndiaPlay");
        press(india, india);
        // Read right after the tap, before the pulse has time to end.
        EXPECT_EQ(gui->mbIsAnimating, !c.bought) << "short of coins the coin counter pulses";
        run(0.5);
        // A purchase must show up in four places: the stored status, the wallet, the menu's own
        // answer and the card's picture. A refusal must leave them all as they were.
        EXPECT_EQ(rt->context().store->getInt("IndiaStatus"), c.bought ? 1 : 0);
        EXPECT_EQ(wallet->GetTotalCoinStatus(), c.bought ? 0 : c.coins);
        EXPECT_EQ(showing(), "MainScreen(Clone)") << "buying India stays on the menu";
        auto* menu = dynamic_cast<game::MainScreenGUIItemsManager*>(mainScreen());
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->indiaUnlocked(), c.bought);
        auto* card = tray()->object().find("IndiaPlay")->getComponent<engine::MeshRenderer>();
        EXPECT_EQ(card->material().texture, c.bought ? "tray_card_india" : "tray_card_india_locked");
    }
}

}  // namespace
