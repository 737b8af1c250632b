// The platform screens over the game: the listening opt-out pop-up (its switch follows the hub, cancel and the
// back key hand the menu back), the diagnostics screen (each button its request, results logged, it takes the
// taps while up), the ad waiting overlay, the Windows store hub's request event and its strict 30 s pacing, and
// full-screen ad pacing on the game clock across a pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/host/host_desktop.h"
#include "game/gui/gui_item_button.h"
#include "game/platform/ads_handler.h"
#include "game/platform/diagnostics_screen.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/full_screen_ads_popup.h"
#include "game/platform/opt_out_manager.h"
#include "game/platform/winrt_interface_handler.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/ui/screen_image.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/match_host_headless.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;
using game::eEXTERNAL_REQ_TYPE;
using Kind = game::eEXTERNAL_REQ_TYPE;

namespace {

// The game's camera, sound, store and match controller, with the desktop host and the hub: the platform screens
// open over an empty screen (the screens fixture's taps and clock, without its menus).
struct PlatformScreens : Screens {
    // The event manager is cleared first because its handlers are shared between tests and would
    // otherwise outlive the scene they belong to. The game manager is added after the store,
    // player and match components on the same object, and the host is installed before the hub is
    // fetched.
    void SetUp() override {
        game::EventManager::clearAll();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
        rt->context().screen.width = 1024;
        rt->context().screen.height = 768;
        audio = &engine::AudioDeviceNull::install(*rt);
        engine::Scene& s = rt->scene();
        s.instantiate("SoundBoxes");
        s.instantiate("GameCamera");
        auto& g = s.createObject("GameManager");
        g.addComponent<game::DataSaveDevice>();
        g.addComponent<game::PlayerManager>();
        g.addComponent<game::HeadlessMatchHost>();
        gm = &g.addComponent<game::GameManager>();
        host = &engine::HostDesktop::install(*rt);
        hub = &game::ExternalInterfaceHandler::Instance(s);
        frames(1);
    }
    // True when the item exists, has an image and is active. A missing item also gives false, so a
    // false result does not tell hidden from absent.
    bool shown(const std::string& item) const {
        engine::SceneObject* o = rt->scene().find(item);
        auto* image = o ? o->getComponent<engine::ScreenImage>() : nullptr;
        return image && image->isActiveAndEnabled();
    }
    // Null once the pop-up has closed, which the tests use as their sign that it is gone. Fetch it
    // afresh after frames have run instead of keeping the pointer.
    game::OptOutManager* popUp() const {
        engine::SceneObject* o = rt->scene().find("OptOutPOpUp(Clone)");
        return o ? o->getComponent<game::OptOutManager>() : nullptr;
    }
    // The key is held for one frame so that the press is seen, and two more frames after the
    // release let the screen close and its object go.
    void pressBack() {
        rt->input().pressKey("Escape");
        frames(1);
        rt->input().releaseKey("Escape");
        frames(2);
    }
    // Texts of the calls of one kind since the last clearCalls(), or since the start if there was
    // none.
    std::vector<std::string> requests(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& c : host->calls(kind)) out.push_back(c.argsText());
        return out;
    }
    engine::HostDesktop* host = nullptr;
    game::ExternalInterfaceHandler* hub = nullptr;
};

TEST_F(PlatformScreens, TheOptOutSwitchFollowsTheHubAndClosingHandsTheMenuBack) {
    // Sets the hub directly, without a request, so that the switch starts from a known state and
    // the "0" expected below is the sole MicStatus call.
    hub->SetMicStatus("true");
    int closed = 0;
    game::OptOutManager::Open(rt->scene(), [&] { ++closed; });
    frames(1);
    ASSERT_NE(popUp(), nullptr);
    EXPECT_TRUE(gm->_isOptOut) << "the tray stays still meanwhile";
    // Gives the pop-up time to settle; `mbispopupset` must be true before the switch is tapped.
    run(1.0);
    EXPECT_TRUE(popUp()->mbispopupset);
    // The picture names the action, not the state: OptOutOff shows while the microphone is on, and
    // tapping it asks for "0".
    EXPECT_TRUE(shown("OptOutOff"));
    EXPECT_FALSE(shown("OptOutOn"));

    tap("OptOutOff");
    frames(2);  // the desktop answers in the next frame
    EXPECT_EQ(requests("MicStatus"), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(hub->IsMicOn());
    EXPECT_TRUE(shown("OptOutOn"));
    EXPECT_FALSE(shown("OptOutOff"));
    tap("OptOutOn");
    frames(2);
    EXPECT_TRUE(hub->IsMicOn());
    EXPECT_TRUE(shown("OptOutOff"));

    tap("Cancel");
    frames(1);
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(gm->_isOptOut);

    // The back key closes it too.
    game::OptOutManager::Open(rt->scene(), [&] { ++closed; });
    run(1.0);
    pressBack();
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(closed, 2);
}

TEST_F(PlatformScreens, TheDiagnosticsScreenSendsOneRequestPerButtonAndLogsTheResults) {
    int closed = 0;
    game::Test::Open(rt->scene(), [&] { ++closed; });
    frames(1);
    engine::SceneObject* o = rt->scene().find("Test(Clone)");
    ASSERT_NE(o, nullptr);
    game::Test* test = o->getComponent<game::Test>();
    EXPECT_TRUE(log.contains("With Alphonso"));
    EXPECT_EQ(hub->AlphonsoType(), game::eEXTERNAL_ALPHONSO_Type::With_Alphonso);
    // The test sends no Initialize of its own, so the hub must have been initialised by the time
    // the screen is open.
    EXPECT_TRUE(hub->IsInitialized());

    // `occurrence` picks between buttons with the same label, counted from 0: {"2", 1} is the
    // second button marked "2", the one for the non-consumable product. `texts` holds the expected
    // texts in order, as one button may send several requests.
    struct Press {
        std::string button;
        int occurrence;
        std::string kind;
        std::vector<std::string> texts;
    };
    const std::vector<Press> presses = {
        {"1", 0, "InAppConsumable", {"1"}},
        {"2", 1, "InAppNonConsumable", {"2"}},
        {"Submit Score _ int", 0, "Send_Score", {"100", "100.01"}},
        {"Submit Score with LB", 0, "Send_Score", {"2_100"}},
        {"Submit Achievement", 0, "Send_Achievement", {"1_80"}},
        {"Submit Achievement_100%", 0, "Send_Achievement", {"1"}},
        {"Submit Flurry", 0, "Send_Flurry", {"ssss"}},
        {"Show PopUp", 0, "ShowPopup", {"Test_Displayed"}},
        {"Submit Score _ float", 0, "Send_Score", {"100.05"}},
        {"Show Video Ads", 0, "Show_Video_Ads", {""}},
        {"Open AlphonsoLink", 0, "AlphonsoLink", {""}},
        {"Show offerWall", 0, "ShowOfferWall", {""}},
        {"Like On FaceBook", 0, "LikeOnFacebook", {""}},
    };
    for (const Press& p : presses) {
        // Without this, repeated kinds such as Send_Score would still show the texts of earlier
        // buttons. Two frames after the press leave room for the desktop's answer, which the log
        // checks after the loop rely on.
        host->clearCalls();
        ASSERT_TRUE(test->Press(p.button, p.occurrence)) << p.button;
        frames(2);
        EXPECT_EQ(requests(p.kind), p.texts) << p.button;
    }
    EXPECT_TRUE(log.contains("InAppPurchase().....Data Received...false"));
    EXPECT_TRUE(log.contains("ShowVideoAds().....Data Received...true"));

    // The background-ads switch and its label.
    ASSERT_TRUE(test->Press("ToggleGameState"));
    frames(1);
    EXPECT_EQ(hub->ExternalBackGroundAds(), game::eEXTERNAL_BackGround_FullAds::Deactivate);
    // The label is searched for among all entries, so its place in the layout does not matter.
    bool labelled = false;
    for (const auto& e : test->Entries()) labelled |= e.text == "Background Ads State : Deactivate";
    EXPECT_TRUE(labelled);

    // A real tap on a laid-out button reaches it, and Close gives the menu its taps back.
    const auto& entries = test->Entries();
    const auto flurry = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.text == "Submit Flurry"; });
    ASSERT_NE(flurry, entries.end());
    EXPECT_GE(flurry->rect.x, 0.f);
    EXPECT_LE(flurry->rect.x + flurry->rect.width, 1024.f) << "every column fits the screen";
    host->clearCalls();
    // Copied out before any frame runs, because `flurry` points into the screen's own list of
    // entries.
    const engine::Vec2 at = flurry->rect.center();
    rt->input().pressTouch(0, at);
    frames(1);
    rt->input().releaseTouch(0, at);
    frames(1);
    EXPECT_EQ(requests("Send_Flurry"), (std::vector<std::string>{"ssss"}));
    pressBack();
    EXPECT_EQ(rt->scene().find("Test(Clone)"), nullptr);
    // The screen's object is already gone here; one more frame passes before the opener's
    // call-back is checked.
    frames(1);
    EXPECT_EQ(closed, 1) << "the opener takes its input back";
}

TEST_F(PlatformScreens, TheAdWaitingOverlayCoversTheScreenForTheAdDelayAndGoes) {
    // Set before the overlay is made. With a delay of 1 s it must still be there after 1.1 s and
    // be gone after 1.3 s, which leaves a few frames of slack around the exact moment.
    hub->_AdsDelayTime = 1.0f;
    rt->scene().instantiate("FullScreenAdsPopUp");
    frames(1);
    ASSERT_NE(rt->scene().find("FullScreenAdsPopUp"), nullptr);
    run(1.1);
    EXPECT_NE(rt->scene().find("FullScreenAdsPopUp"), nullptr);
    run(0.2);
    EXPECT_EQ(rt->scene().find("FullScreenAdsPopUp"), nullptr);
}

TEST_F(PlatformScreens, FullScreenAdsAre30SecondsApartOnTheGameClockAcrossAPause) {
    game::AdsHandler& ads = hub->Ads();
    // An allowed call also starts the 30 s wait. The refusal at 20 s must not restart it, or the
    // call at 20 + 11 = 31 s would come just 11 s into a new wait and be refused too.
    EXPECT_TRUE(ads.IsAdsDisplayAllowed(Kind::Show_FullScreen_Ads, rt->context().time.unscaledTime()))
        << "the first of a run";
    rt->context().time.setTimeScale(0);  // the game is paused: the clock of the ads still runs
    run(20);
    EXPECT_FALSE(ads.IsAdsDisplayAllowed(Kind::Show_FullScreen_Ads, rt->context().time.unscaledTime()));
    run(11);
    rt->context().time.setTimeScale(1);
    EXPECT_TRUE(ads.IsAdsDisplayAllowed(Kind::Show_FullScreen_Ads, rt->context().time.unscaledTime()));
    // Asked in the same frame as the interstitial just allowed, and still let through: the direct
    // kind is not paced.
    EXPECT_TRUE(ads.IsAdsDisplayAllowed(Kind::Show_DirectFullScreen_Ads, rt->context().time.unscaledTime()));
}

TEST(WINRTInterfaceHandler, ServedKindsRaiseTheEventAndInterstitialsNeedMoreThan30Seconds) {
    engine::RuntimeConfig c;
    c.options.headless = true;
    auto rt = std::make_unique<engine::Runtime>(c);
    // The platform name must be set before the first Instance call, since it decides which hub
    // class is made; with another class the cast below gives null.
    engine::HostDesktop::install(*rt).setPlatformName("winrt");
    auto* hub = dynamic_cast<game::WINRTInterfaceHandler*>(&game::ExternalInterfaceHandler::Instance(rt->scene()));
    ASSERT_NE(hub, nullptr) << "the winrt host gets the Windows store hub";
    std::vector<std::string> raised;
    hub->Subscribe([&](Kind k, const std::string& t) { raised.push_back(std::string(game::requestName(k)) + " " + t); });
    // Runs frames up to an absolute time on the unscaled clock. The 1e-9 absorbs rounding: without
    // it, a sum a hair under the target would cost one more frame, and the request meant for 30 s
    // would go out at about 30.017 s and get through.
    auto at = [&](double seconds) {
        while (rt->context().time.unscaledTime() + 1e-9 < seconds) rt->frame(1.0 / 60);
    };
    hub->SendRequest(Kind::InAppConsumable, "3");
    hub->SendRequest(Kind::Show_Video_Ads, "1");  // not served by that build
    hub->SendRequest(Kind::sendLiveTileNotify, "tile");
    // More than 30 s after the start, so the first interstitial meets the limit as well.
    at(31);
    hub->SendRequest(Kind::Show_FullScreen_Ads, "2");
    const double shownAt = rt->context().time.unscaledTime();
    at(shownAt + 30);
    hub->SendRequest(Kind::Show_FullScreen_Ads, "3");  // 30 s exactly (or less): dropped
    at(shownAt + 30.1);
    hub->SendRequest(Kind::Show_FullScreen_Ads, "4");
    EXPECT_EQ(raised, (std::vector<std::string>{"InAppConsumable 3", "sendLiveTileNotify tile", "Show_FullScreen_Ads 2",
                                                 "Show_FullScreen_Ads 4"}));
    // Two interstitials went through, and two flips bring the flag back to true; a third flip by
    // the dropped request would leave it false.
    EXPECT_TRUE(hub->mtempIsAdsBeingDisplayed) << "flipped twice";
    // Results come back through Receiver: on Linux the desktop answers what waits (it has no store: refused).
    std::string result;
    // The earlier requests passed no call-back, so this is the one waiting when the desktop's
    // answer arrives.
    hub->SendRequest(Kind::InAppConsumable, "5", [&](Kind, const std::string&, const std::string& r) { result = r; });
    rt->frame(1.0 / 60);
    rt->frame(1.0 / 60);
    EXPECT_EQ(result, "false");
}

}  // namespace
