// The request hub on the desktop host: status strings become call-backs and analytics events as the game expects,
// every awaited request is answered through the host's message path in the next frame (ads are answered and
// logged, with nothing over the screen), the launch count survives restarts, initialisation happens once a run, and the ad and
// rate pacing hold requests back.
#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/host/host_desktop.h"
#include "engine/render/renderer_headless.h"
#include "engine/ui/screen_ui.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/external_request_desktop.h"
#include "game/platform/loading_overlay.h"

namespace fs = std::filesystem;
using namespace game;
using Kind = eEXTERNAL_REQ_TYPE;
using Result = std::tuple<Kind, std::string, std::string>;

namespace {

// One run of the game with the desktop host and the hub; the store lives in `dir` (in memory when empty).
struct HubRun {
    // The runtime comes first because the host and the hub both attach to it. The host must be in
    // place before a test sends its first request: without one the hub answers inside SendRequest,
    // not in the next frame. One frame has already passed when the test body starts.
    explicit HubRun(const fs::path& dir = {}, bool headless = true) {
        engine::RuntimeConfig c;
        c.dataDir = dir;
        c.options.headless = headless;
        rt = std::make_unique<engine::Runtime>(c);
        host = &engine::HostDesktop::install(*rt);
        hub = &ExternalInterfaceHandler::Instance(rt->scene());
        rt->frame(1.0 / 60);
    }
    // Adds up steps until the sum reaches `seconds`. A step of 0.25 is exact in binary, so
    // run(1.0, 0.25) is four frames; 1/60 is not, so rounding can change the count by one frame.
    void run(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds; t += step) rt->frame(step);
    }
    // The call-back keeps a pointer to this object, so a HubRun must stay where it is and outlive
    // a request that may still be answered. Results are kept in the order they arrive.
    ReceivedCallBack recorder() {
        return [this](Kind k, const std::string& d, const std::string& r) { results.emplace_back(k, d, r); };
    }
    std::vector<std::string> requestTexts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& c : host->calls(kind)) out.push_back(c.argsText());
        return out;
    }
    // Analytics events reach the host as requests of their own, so they are read from the same
    // call list and count in host->calls() too.
    std::vector<std::string> events() const { return requestTexts("GoogleAnalyticsEvent"); }

    // Owns the runtime. The two pointers below own nothing and must not be used once it is gone;
    // `hub` also dangles as soon as a test destroys the hub's object.
    std::unique_ptr<engine::Runtime> rt;
    engine::HostDesktop* host = nullptr;
    ExternalInterfaceHandler* hub = nullptr;
    std::vector<Result> results;
};

// One row of the table: send `kind` with `text`, deliver `status` by hand, then compare the
// call-backs and events that follow.
struct StatusCase {
    Kind kind;
    std::string text;
    bool withCallBack;
    std::string status;
    // The kind in a result can differ from the one sent: a restore reports its products as
    // InAppNonConsumable. An empty list means that the status must be dropped.
    std::vector<Result> callBacks;
    std::vector<std::string> events;
};

TEST(ExternalInterfaceHandler, StatusStringsBecomeCallBacksAndEvents) {
    // "InApp_NonConsumable_cancelled" loses its two leading parts and hands on "cancelled", which
    // is logged as a failure. "Restore_2_5" gives two call-backs, for products 2 and 5, but a
    // single event. The offer wall keeps its amount in the result ("true_20"), and an amount of 0
    // or a missing one is logged as Failed although the status says true. Purchase events have two
    // spaces before the product number, the others one.
    const std::vector<StatusCase> cases = {
        {Kind::InAppConsumable, "3", true, "InApp_Consumable_true",
         {{Kind::InAppConsumable, "3", "true"}}, {"Conversion_InAppConsumable  3_Success"}},
        {Kind::InAppNonConsumable, "2", true, "InApp_NonConsumable_cancelled",
         {{Kind::InAppNonConsumable, "2", "cancelled"}}, {"Conversion_InAppNonConsumable  2_Failed"}},
        {Kind::InAppConsumable, "4", true, "InApp_Consumable",  // result part missing: a failure
         {{Kind::InAppConsumable, "4", ""}}, {"Conversion_InAppConsumable  4_Failed"}},
        {Kind::InAppNonConsumableRestore, "", true, "Restore_2_5",
         {{Kind::InAppNonConsumable, "2", "true"}, {Kind::InAppNonConsumable, "5", "true"}},
         {"Conversion_InApp_RestoreCompleted"}},
        {Kind::InAppNonConsumable, "1", true, "Restore__7_",  // empty product numbers are skipped
         {{Kind::InAppNonConsumable, "7", "true"}}, {"Conversion_InApp_RestoreCompleted"}},
        {Kind::ShowOfferWall, "1", true, "OfferWall_true_0", {{Kind::ShowOfferWall, "1", "true_0"}},
         {"Conversion_OfferWall 1_Failed"}},
        {Kind::ShowOfferWall, "1", true, "OfferWall_true_20", {{Kind::ShowOfferWall, "1", "true_20"}},
         {"Conversion_OfferWall 1_Success"}},
        {Kind::ShowOfferWall, "1", true, "OfferWall_true", {{Kind::ShowOfferWall, "1", "true_"}},
         {"Conversion_OfferWall 1_Failed"}},
        {Kind::Show_Video_Ads, "1", true, "VideoAds_true", {{Kind::Show_Video_Ads, "1", "true"}},
         {"Conversion_VideoAds 1_Success"}},
        {Kind::Show_Video_Ads, "1", true, "VideoAds_NoFill", {{Kind::Show_Video_Ads, "1", "NoFill"}},
         {"Conversion_VideoAds 1_Failed"}},
        {Kind::SignIn, "", true, "GoogleSignIn_true", {{Kind::SignIn, "", "true"}}, {}},
        {Kind::MicStatus, "1", true, "MicStatus_true", {{Kind::MicStatus, "1", "true"}}, {}},
        // A first part that does not fit the waiting kind, an unknown one or an empty status: passed whole.
        {Kind::Show_Video_Ads, "1", true, "InApp_Consumable_true",
         {{Kind::Show_Video_Ads, "1", "InApp_Consumable_true"}}, {}},
        {Kind::Send_Achievement, "5", true, "Whatever_x_y", {{Kind::Send_Achievement, "5", "Whatever_x_y"}}, {}},
        {Kind::GetInAppData, "", true, "", {{Kind::GetInAppData, "", ""}}, {}},
        // No call-back waiting: dropped, no event.
        {Kind::Show_Video_Ads, "1", false, "VideoAds_true", {}, {}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(std::string(requestName(c.kind)) + " \"" + c.text + "\" <- \"" + c.status + "\"");
        // Each row gets its own runtime and hub, so a request left waiting by one row cannot take
        // the status of the next.
        HubRun run;
        run.hub->SendRequest(c.kind, c.text, c.withCallBack ? run.recorder() : ReceivedCallBack{});
        // Events that SendRequest itself logs are counted here and skipped below, so the row is
        // compared with just those the status caused.
        const std::size_t eventsBefore = run.events().size();
        // The message is addressed by object name. The results are compared on the next line with
        // no frame between, so it has to be delivered at once.
        run.rt->scene().sendMessage(ExternalInterfaceHandler::kObjectName, "Receiver", c.status);
        EXPECT_EQ(run.results, c.callBacks);
        const auto events = run.events();
        EXPECT_EQ(std::vector<std::string>(events.begin() + eventsBefore, events.end()), c.events);
        // The result was delivered once: the desktop's own answer next frame finds nothing waiting.
        run.run(3.0);
        EXPECT_EQ(run.results.size(), c.callBacks.size());
    }
}

TEST(ExternalInterfaceHandler, SignInMicrophoneAndHostSettingsFollowWhatTheHostSends) {
    HubRun run;
    auto& hub = *run.hub;
    auto& scene = run.rt->scene();
    // No frame runs in this test after the one in the constructor, so the desktop's own next-frame
    // answers stay out of the way and the hub sees just the statuses given here.
    hub.SendRequest(Kind::SignIn, "", run.recorder());
    hub.Receiver("GoogleSignIn_true");
    EXPECT_TRUE(hub.IsUserSignedIn());
    hub.SendRequest(Kind::SignOut, "", run.recorder());
    // Signing in and signing out are answered with the same GoogleSignIn prefix, so the request
    // that is waiting gives the status its meaning.
    hub.Receiver("GoogleSignIn_false");
    EXPECT_TRUE(hub.IsUserSignedIn()) << "a failed sign-out changes nothing";
    hub.SendRequest(Kind::MicStatus, "0", run.recorder());
    hub.Receiver("MicStatus_false");
    EXPECT_FALSE(hub.IsMicOn());

    engine::LogCapture log(false);
    scene.sendMessage(ExternalInterfaceHandler::kObjectName, "SetExternalPreferences", "3");
    EXPECT_EQ(hub.BuildType(), eEXTERNAL_Build_Type::CustomWithQuit);
    // Text, nothing, a number with a tail and a number that is no build type: all four must leave
    // the type that "3" set. The log check below shows that the complaint appeared at least once,
    // not once per value.
    for (const char* bad : {"abc", "", "3x", "99"}) scene.sendMessage(ExternalInterfaceHandler::kObjectName, "SetExternalPreferences", bad);
    EXPECT_EQ(hub.BuildType(), eEXTERNAL_Build_Type::CustomWithQuit);
    EXPECT_TRUE(log.contains(".....Received wrong format for Build Type......."));
    // "12x" is refused as a whole, not read as 12. The value stays at 1000, which nothing in this
    // test has set.
    scene.sendMessage(ExternalInterfaceHandler::kObjectName, "SetDefaultCurrency", "12x");
    EXPECT_EQ(hub.mDefaultCurrencyValue, 1000);
    EXPECT_TRUE(log.contains(".....Received wrong format for default Currency......."));
    scene.sendMessage(ExternalInterfaceHandler::kObjectName, "SetMicStatus", "true");
    EXPECT_TRUE(hub.IsMicOn());
    hub.Receiver("VideoAds_true");  // nothing waits: dropped with a line
    EXPECT_TRUE(log.contains("no request waiting"));
}

// Every kind with a call-back on the desktop: what it is answered (nothing for kinds that never answer), never
// inside SendRequest, and in the next frame.
TEST(ExternalInterfaceHandler, DesktopHostAnswersEveryRequestThatAwaitsAResult) {
    // Holds the exceptions: a kind in neither table is expected to answer "true". Score and
    // achievement requests get the whole "GoogleSignIn_true" because that prefix does not belong
    // to their kind, while SignIn gets it cut down to "true".
    const std::map<Kind, std::string> answers = {
        // No store on the desktop: purchases are refused.
        {Kind::InAppConsumable, "false"}, {Kind::InAppNonConsumable, "false"}, {Kind::Show_Video_Ads, "true"},
        {Kind::Send_Score, "GoogleSignIn_true"}, {Kind::Send_Achievement, "GoogleSignIn_true"},
        {Kind::Show_Score, "GoogleSignIn_true"}, {Kind::Show_Achievement, "GoogleSignIn_true"},
        {Kind::SignIn, "true"}, {Kind::SignOut, "true"}, {Kind::ShowOfferWall, "true_20"}, {Kind::MicStatus, "true"},
        {Kind::AlphonsoLink, "AlphonsoLink_true"},
    };
    // A kind that gives no answer must be listed here, or the check for exactly one result fails
    // for it.
    const std::set<Kind> silent = {Kind::Initialize, Kind::Show_FullScreen_Ads, Kind::Show_DirectFullScreen_Ads,
                                   Kind::RateApplication, Kind::StartLoadingScreen, Kind::StopLoadingScreen,
                                   Kind::InitExternalSDK};
    HubRun run;
    // Turning the index into a kind relies on the enumerators running from 0 to
    // kExternalRequestTypeCount - 1 without gaps.
    for (int i = 0; i < kExternalRequestTypeCount; ++i) {
        const Kind kind = static_cast<Kind>(i);
        SCOPED_TRACE(requestName(kind));
        run.results.clear();
        // For MicStatus the text is the wanted state, so "1" goes with the "true" in the table.
        // The other kinds get "7", which must come back unchanged beside the answer.
        const std::string text = kind == Kind::MicStatus ? "1" : "7";
        run.hub->SendRequest(kind, text, run.recorder());
        EXPECT_TRUE(run.results.empty());
        run.rt->frame(1.0 / 60);
        // Silent kinds are watched for two more seconds, so that a late answer is caught as well
        // as one in the next frame.
        if (silent.count(kind)) {
            run.run(2.0);
            EXPECT_TRUE(run.results.empty());
            continue;
        }
        auto it = answers.find(kind);
        const std::string expected = it == answers.end() ? "true" : it->second;
        // Stops the test when the count is wrong, because the next line reads results[0].
        ASSERT_EQ(run.results.size(), 1u);
        EXPECT_EQ(run.results[0], Result(kind, text, expected));
    }
    // The run report must hold one entry per host call, and that includes the analytics events the
    // hub sent by itself during the loop.
    EXPECT_EQ(run.rt->report().extra()["requests"].size(), run.host->calls().size());
}

TEST(ExternalInterfaceHandler, WithoutAHostBridgeAnswersComeInsideTheRequestAndPurchasesOnlyWhereAStoreIsSimulated) {
    engine::Runtime rt{engine::RuntimeConfig{}};
    auto& hub = ExternalInterfaceHandler::Instance(rt.scene());
    std::vector<Result> results;
    engine::LogCapture log(false);
    auto record = [&](Kind k, const std::string& d, const std::string& r) { results.emplace_back(k, d, r); };
    // This runtime has no HostDesktop and no frame is run, so the result has to be there when
    // SendRequest returns.
    hub.SendRequest(Kind::InAppConsumable, "3", record);
    EXPECT_EQ(results, (std::vector<Result>{{Kind::InAppConsumable, "3", "false"}})) << "coins are never free";
    EXPECT_TRUE(log.contains("request: InAppConsumable 3"));
    EXPECT_TRUE(log.contains("request: GoogleAnalyticsEvent Conversion_InAppConsumable  3_Failed"));
    results.clear();
    // The variable is set after the hub was made and still takes effect, so it must be looked up
    // no earlier than the request. It is removed right after the call to keep later tests in this
    // process from seeing a simulated store.
    setenv(kSimulateStoreVariable, "1", 1);
    hub.SendRequest(Kind::InAppConsumable, "3", record);
    unsetenv(kSimulateStoreVariable);
    EXPECT_EQ(results, (std::vector<Result>{{Kind::InAppConsumable, "3", "true"}}));
    EXPECT_TRUE(log.contains("request: GoogleAnalyticsEvent Conversion_InAppConsumable  3_Success"));
}

TEST(ExternalInterfaceHandler, EveryRequestLogsEditorModeAndPlainKindsWithACallBackLogDefaultCase) {
    HubRun run;
    engine::LogCapture log(false);
    run.hub->SendRequest(Kind::Show_FullScreen_Ads, "3");
    run.hub->SendRequest(Kind::Hide_Banner_Ads);
    EXPECT_TRUE(log.contains(".....Editor Mode....Show_FullScreen_Ads 3"));
    EXPECT_TRUE(log.contains(".....Editor Mode....Hide_Banner_Ads "));
    // Must stay ahead of the ShareApp request: the capture keeps its earlier lines, so "Default
    // Case" would be found from then on.
    EXPECT_FALSE(log.contains("Default Case")) << "nothing waits";
    run.hub->SendRequest(Kind::InAppConsumable, "2", run.recorder());
    EXPECT_FALSE(log.contains("Default Case")) << "a purchase has its own answer";
    // Sent while the purchase is still unanswered. The hub keeps one waiting request, so this one
    // replaces it.
    run.hub->SendRequest(Kind::ShareApp, "", run.recorder());
    EXPECT_TRUE(log.contains("Default Case"));
    run.rt->frame(1.0 / 60);
    // The purchase's answer, due in the same frame, does not reach the share request that took its place.
    EXPECT_EQ(run.results, (std::vector<Result>{{Kind::ShareApp, "", "true"}}));
}

TEST(ExternalInterfaceHandler, TheLoadingOverlayDrawsItsPicturesWholeOrNothing) {
    HubRun run;
    run.rt->addService(std::make_unique<engine::RendererHeadless>(run.rt->context()));
    auto& ui = run.rt->scene().system<engine::ScreenUI>();
    run.hub->SendRequest(Kind::StartLoadingScreen);
    run.rt->frame(1.0 / 60);
    auto list = ui.drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].texture, "bg");
    EXPECT_EQ(list[1].texture, "loading_indicator");
    // `card` and `spin` refer into `list`, which is a local copy of the draw list. Assigning to
    // `list` again further down changes what they refer to, so the sizes still needed then are
    // first copied into `full` and `fullSpin`.
    const engine::Rect& card = list[0].rect;
    EXPECT_GT(card.width, 0);
    EXPECT_FLOAT_EQ(card.x + card.width / 2, run.rt->context().screen.width / 2.f);
    // The indicator sits 20 px below the centre and turns clockwise at 200 degrees a second.
    const engine::Rect& spin = list[1].rect;
    // The y axis points up, so 20 px below the centre is a subtraction.
    EXPECT_FLOAT_EQ(spin.y + spin.height / 2, run.rt->context().screen.height / 2.f - 20.f);
    const float before = list[1].rotationDegrees;
    run.run(0.25);
    // A quarter of a second at 200 degrees a second is 50 degrees, negative for clockwise. One
    // frame too many adds 200 / 60, about 3.3 degrees, which the tolerance of 4 still accepts.
    EXPECT_NEAR(ui.drawList()[1].rotationDegrees - before, -50.f, 4.f);
    run.hub->SendRequest(Kind::StopLoadingScreen);
    run.rt->frame(1.0 / 60);
    EXPECT_TRUE(ui.drawList().empty());

    // On a screen narrower than the card (a phone held upright) both pictures shrink alike to fit it.
    const engine::Rect full = card, fullSpin = spin;
    // A reference, so the writes below resize the runtime's own screen; the old size is kept to
    // put it back.
    auto& screen = run.rt->context().screen;
    const int width = screen.width, height = screen.height;
    // Half the card's width and three times its height, so the width is what limits the scale.
    // With a card 800 px wide the screen would be 400, and the card's left edge would have to lie
    // between 0 and 400 * 0.03 + 0.5 = 12.5 px.
    screen.width = static_cast<int>(full.width * 0.5f);
    screen.height = static_cast<int>(full.height * 3.f);
    run.hub->SendRequest(Kind::StartLoadingScreen);
    run.rt->frame(1.0 / 60);
    list = ui.drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LE(list[0].rect.x, screen.width * 0.03f + 0.5f);
    EXPECT_GE(list[0].rect.x, 0.f);
    EXPECT_NEAR(list[0].rect.width / list[0].rect.height, full.width / full.height, 1e-3f);
    EXPECT_NEAR(list[1].rect.width / list[0].rect.width, fullSpin.width / full.width, 1e-3f);
    run.hub->SendRequest(Kind::StopLoadingScreen);
    run.rt->frame(1.0 / 60);
    // The size goes back before the last part, so that an empty draw list there is due to the
    // missing picture and not to the narrow screen.
    screen.width = width;
    screen.height = height;

    // A picture missing from the content: nothing at all, not a part.
    run.hub->Loading().mIndicator = "no_such_picture";
    run.hub->SendRequest(Kind::StartLoadingScreen);
    run.rt->frame(1.0 / 60);
    EXPECT_TRUE(ui.drawList().empty());
}

TEST(ExternalInterfaceHandler, LaunchCountPersistsAndInitialisationRunsOnceARun) {
    // The process id keeps test processes running side by side out of each other's store, and the
    // removal clears what an aborted run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("street-hub-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // Each run sits in its own block, so its runtime is destroyed before the next one opens
        // the same directory.
        HubRun first(dir);
        engine::LogCapture log(false);
        first.hub->SendRequest(Kind::Initialize);
        first.hub->SendRequest(Kind::Initialize);
        EXPECT_EQ(first.rt->store().getInt(ExternalInterfaceHandler::kLaunchCountKey), 1);
        EXPECT_EQ(first.host->calls("Initialize").size(), 1u);
        EXPECT_EQ(first.host->calls("Hide_Banner_Ads").size(), 1u);
        EXPECT_TRUE(first.host->calls("Show_DirectFullScreen_Ads").empty()) << "no interstitial at the first launch";
        EXPECT_TRUE(first.hub->IsMicOn());
        EXPECT_TRUE(log.contains("External Initialized"));
        // A new hub later in the run (another scene's) does not initialise again.
        first.rt->scene().destroy(first.hub->object());
        // `first.hub` points at a destroyed object from here on, which is why the next request
        // goes through a newly fetched Instance.
        first.rt->frame(1.0 / 60);
        ExternalInterfaceHandler::Instance(first.rt->scene()).SendRequest(Kind::Initialize);
        EXPECT_EQ(first.host->calls("Initialize").size(), 1u);
    }
    {
        HubRun second(dir);
        EXPECT_EQ(second.rt->store().getInt(ExternalInterfaceHandler::kLaunchCountKey), 1) << "read from disk";
        // Initialize counts on from the stored value, 5 + 1 = 6, and this launch does send the
        // interstitial that the first one held back.
        second.rt->store().setInt(ExternalInterfaceHandler::kLaunchCountKey, 5);
        second.hub->SendRequest(Kind::Initialize);
        EXPECT_EQ(second.hub->mLaunchAdsCount, 6);
        EXPECT_EQ(second.requestTexts("Show_DirectFullScreen_Ads"), (std::vector<std::string>{"1"}));
        EXPECT_EQ(second.events(), (std::vector<std::string>{"AdImpressions_Interstetial_1"}));
    }
    {
        // Nothing is initialised in this run; reading 6 shows that the count raised by Initialize
        // was written out, not just the 5 set by hand.
        HubRun third(dir);
        EXPECT_EQ(third.rt->store().getInt(ExternalInterfaceHandler::kLaunchCountKey), 6);
    }
    fs::remove_all(dir);
}

TEST(ExternalInterfaceHandler, PacedInterstitialsAndRatePromptsAreHeldBack) {
    HubRun run;
    auto shown = [&] { return run.requestTexts("Show_FullScreen_Ads").size(); };
    run.run(1.0, 0.25);
    run.hub->SendRequest(Kind::Show_FullScreen_Ads, "3");  // the first of a run always shows
    EXPECT_EQ(shown(), 1u);
    run.run(10.0, 0.25);
    run.hub->SendRequest(Kind::Show_FullScreen_Ads, "3");
    run.hub->SendRequest(Kind::Show_DirectFullScreen_Ads, "1");  // never paced
    EXPECT_EQ(shown(), 1u);
    // 10 + 21 = 31 s after the first interstitial, past the 30 s limit. The direct one was 21 s
    // ago, so it must not have restarted the wait.
    run.run(21.0, 0.25);
    run.hub->SendRequest(Kind::Show_FullScreen_Ads, "2");
    EXPECT_EQ(shown(), 2u);
    // A request that is held back leaves no impression event: "3" was sent twice but is listed
    // once.
    EXPECT_EQ(run.events(), (std::vector<std::string>{"AdImpressions_Interstetial_3", "AdImpressions_Interstetial_1",
                                                      "AdImpressions_Interstetial_2"}));

    std::vector<int> prompted;
    // No frame runs in this loop, so it is the number of requests that counts, not time. Prompts
    // come at 5, 15 and 35: the gaps are 5, 10 and 20, each twice the one before.
    for (int i = 1; i <= 40; ++i) {
        const std::size_t before = run.host->calls("RateApplication").size();
        run.hub->SendRequest(Kind::RateApplication);
        if (run.host->calls("RateApplication").size() > before) prompted.push_back(i);
    }
    EXPECT_EQ(prompted, (std::vector<int>{5, 15, 35}));
}

TEST(ExternalInterfaceHandler, AdsOnTheDesktopAreAnsweredAndLoggedWithNothingOverTheScreen) {
    HubRun run({}, /*headless=*/false);
    engine::LogCapture log(false);
    run.hub->SendRequest(Kind::Show_FullScreen_Ads, "2");
    run.hub->SendRequest(Kind::Show_Video_Ads, "1", run.recorder());
    run.rt->frame(1.0 / 60);
    // The rewarded video counts as watched in the next frame; the screen and its input stay the player's.
    EXPECT_EQ(run.results, (std::vector<Result>{{Kind::Show_Video_Ads, "1", "true"}}));
    EXPECT_EQ(run.events().back(), "Conversion_VideoAds 1_Success");
    EXPECT_TRUE(run.rt->input().enabled());
    EXPECT_TRUE(run.rt->scene().system<engine::ScreenUI>().drawList().empty());
    EXPECT_TRUE(log.contains("ad: Show_FullScreen_Ads 2: no ad service on this desktop; nothing shown"));
    EXPECT_TRUE(log.contains("ad: Show_Video_Ads 1: no ad service on this desktop; nothing shown"));
    // Had an ad taken over the input, this touch would be swallowed and the count below would be
    // 0.
    run.rt->input().pressTouch(0, {640, 360});
    run.rt->frame(1.0 / 60);
    EXPECT_EQ(run.rt->input().touchCount(), 1) << "the first touch reaches the game";
    run.rt->input().releaseTouch(0, {640, 360});
    run.run(3.0);
    EXPECT_EQ(run.results.size(), 1u);
}

}  // namespace
