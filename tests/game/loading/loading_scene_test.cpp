// The loading scene the game opens in: the bar fills over 3 s, the host is asked to initialise once when it is
// full, and the game scene opens on the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/event_manager.h"
#include "game/gui/progrssbar_script.h"
#include "game/loading/loading_handler.h"
#include "game/screens/gui_handler.h"

namespace {

// Plays the loading scene in simulated frames of a sixtieth of a second and follows it through its
// live components and the captured log. The checks stand at 1.5, 2.95, 3.05 and 5.05 s of running
// time, on both sides of the moment when the bar is full.
constexpr double kFrame = 1.0 / 60.0;

struct LoadingScene : ::testing::Test {
    void SetUp() override {
        // The event manager's state is static and outlives a runtime, so it is cleared before and
        // after each test.
        game::EventManager::clearAll();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        engine::AudioDeviceNull::install(*rt);
        rt->loadScene("loading");
    }
    void TearDown() override { game::EventManager::clearAll(); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the division
        // lands just below 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) rt->frame(kFrame);
    }
    long count(const std::string& line) const {
        return std::count(log.lines().begin(), log.lines().end(), line);
    }
    // Declared before rt and so destroyed after it: the capture is still there while the runtime
    // shuts down.
    engine::LogCapture log{false};
    std::unique_ptr<engine::Runtime> rt;
};

TEST_F(LoadingScene, TheBarFillsForThreeSecondsThenTheHostIsInitialisedAndTheGameOpens) {
    run(1.5);
    auto* handler = rt->scene().findComponent<game::LoadingHandler>();
    ASSERT_TRUE(handler);
    auto* bar = rt->scene().findComponent<game::ProgrssbarScript>();
    ASSERT_TRUE(bar) << "the loading screen has its bar";
    EXPECT_NEAR(bar->_Completion, 0.5f, 0.03f);
    EXPECT_EQ(count("request: InitExternalSDK"), 1);
    EXPECT_EQ(count("request: Hide_Banner_Ads"), 2) << "the handler's and the loading screen's";
    run(1.45);
    // The last use of bar, which belongs to the loading scene; the next run opens another scene.
    EXPECT_LT(bar->_Completion, 1.f);
    EXPECT_EQ(count("request: Initialize"), 0);
    EXPECT_FALSE(log.contains("scene: game"));
    run(0.1);
    EXPECT_EQ(count("request: Initialize"), 1);
    EXPECT_TRUE(log.contains("scene: game"));
    EXPECT_EQ(rt->context().store->getInt("FirstGameLaunch"), 1);
    run(2.0);
    EXPECT_TRUE(game::GUIHandler::instance);
    EXPECT_EQ(count("request: Initialize"), 1) << "the services are started once";
    EXPECT_TRUE(log.contains("screen: MainScreen"));
}

}  // namespace
