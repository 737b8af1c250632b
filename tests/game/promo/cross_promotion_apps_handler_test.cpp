// The cross-promotion against a local web server: a good catalogue gives promotions drawn without repetition,
// each with its picture downloaded once and shown in "AppPromotionScreen"; a truncated, huge, slow, ill-typed or
// missing catalogue gives no promotion and a log line, the game running on in every case; without a connection
// a promotion stops the loading overlay and reports back once.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <thread>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/loading_overlay.h"
#include "game/promo/app_promotion_screen.h"
#include "game/promo/cross_promotion_apps_handler.h"
#include "tests/engine/host/local_web_server.h"

using namespace game;
using testing_web::LocalWebServer;
using testing_web::Page;

namespace fs = std::filesystem;

namespace {

// Gives the bytes of a blank picture by writing it to a temporary file and reading that back, as
// the server is handed contents, not a path. The file is removed before the return, so a later
// call of the same size can use the same name.
std::string pngBytes(int w, int h) {
    engine::Image image;
    image.resize(w, h);
    // A file of this process's own: test programs run side by side, and one writing the file while another
    // reads it served empty pictures.
    const std::string file = (fs::temp_directory_path() / ("street-promo-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(w) + "x" + std::to_string(h) + ".png"))
                                 .string();
    engine::writePng(file, image);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string out;
    char buffer[4096];
    // Only the n bytes just read are appended, zero bytes included; a read of nothing ends the
    // loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    std::fclose(f);
    fs::remove(file);
    return out;
}

// Builds one complete catalogue record whose addresses all lead to the local server. Both picture
// shapes share one address, so the hit count of an app's picture does not depend on the screen's
// shape. The name goes in unescaped and also forms part of the paths, so keep it to plain letters.
std::string appJson(LocalWebServer& server, const std::string& name) {
    return R"({"name": ")" + name + R"(", "package": "com.example.)" + name + R"(", "url": ")" +
           server.url("/store/" + name) + R"(", "icon": ")" + server.url("/icon.png") + R"(", "large_landscape": ")" +
           server.url("/pic/" + name + ".png") + R"(", "large_portrait": ")" + server.url("/pic/" + name + ".png") +
           R"(", "rating": 5})";
}

// One run of the game with the hub and a cross-promotion handler pointed at the local server.
struct PromoRun {
    // A generous time-out, so that a loaded machine does not fail a fetch; the slow-server case sets a short one.
    explicit PromoRun(LocalWebServer& server, const std::string& catalogue = "/apps.json", float totalTimeout = 8.f) {
        engine::RuntimeConfig c;
        c.options.headless = true;
        rt = std::make_unique<engine::Runtime>(c);
        hub = &ExternalInterfaceHandler::Instance(rt->scene());
        engine::SceneObject& holder = rt->scene().createObject("CrossPromotion");
        handler = &holder.addComponent<CrossPromotionAppsHandler>();
        // Nothing is expected to answer at the iOS address, so a catalogue that loads must have
        // come from the Android entry.
        handler->mPlatformURLS = {{PlatformType::IOS, "http://127.0.0.1:1/ios.json"},
                                  {PlatformType::ANDROID, server.url(catalogue)}};
        handler->mStrProbeURL = server.url("/online");
        handler->mfTotalTimeout = totalTimeout;
        // This is the 65536 that the "huge" case expects in its log line.
        handler->mnCatalogueMaxBytes = 64 * 1024;
        // The good 64 x 36 pictures fit within this; the 512 x 10 one is refused for its width.
        handler->mnPictureMaxSide = 256;
        rt->frame(1.0 / 60);
    }
    void frame() { rt->frame(1.0 / 60); }
    // Runs frames until `done` holds (or 10 s of real time have passed).
    bool runUntil(const std::function<bool()>& done) {
        // The limit is in real time because the fetches are real, while each turn moves the game
        // on by 1/60 s after a sleep of only 2 ms. Game time can therefore run up to about eight
        // times faster than the wall clock.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps game time without sleeping: 46 s is about 2760 frames, run as fast as they compute.
    // Use runUntil to wait for the server, since hardly any real time may pass here.
    void runSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) frame();
    }
    // Null means either that no pop-up is there or that the object lacks its screen component.
    AppPromotionScreen* popUp() {
        engine::SceneObject* o = handler->PopUp();
        return o ? o->getComponent<AppPromotionScreen>() : nullptr;
    }
    // Asks for a promotion and waits until it shows or reports back; returns the app shown ("" for none).
    std::string promote(bool timeCheck = false) {
        // The count is taken before the request because the handler may report back inside the
        // call itself; the wait then ends without running a frame. When a pop-up shows, this
        // returns with the call-back still to come, on closing. A wait that runs out also gives
        // "".
        const int before = callBacks;
        handler->GetPromotedApp(timeCheck, [this] { ++callBacks; });
        runUntil([&] { return popUp() || callBacks > before; });
        return popUp() ? popUp()->mAppInfo._Name : "";
    }

    std::unique_ptr<engine::Runtime> rt;
    // Both pointers lead into the scene that rt owns, so they are good only as long as rt is.
    ExternalInterfaceHandler* hub = nullptr;
    CrossPromotionAppsHandler* handler = nullptr;
    int callBacks = 0;
};

// Serves the probe page, a catalogue of three apps and their pictures. A test that needs a bad
// page serves it at the same address afterwards.
void serveGood(LocalWebServer& server) {
    server.serve("/online", {"", "text/plain", 204});
    server.serve("/apps.json", {"[" + appJson(server, "Alpha") + "," + appJson(server, "Bravo") + "," +
                                appJson(server, "Charlie") + "]"});
    for (const char* n : {"Alpha", "Bravo", "Charlie"}) server.serve(std::string("/pic/") + n + ".png", {pngBytes(64, 36), "image/png"});
}

TEST(CrossPromotionAppsHandler, AGoodCatalogueShowsEveryAppOnceBeforeAnyAgainWithItsPictureFetchedOnce) {
    LocalWebServer server;
    serveGood(server);
    PromoRun run(server);
    EXPECT_EQ(run.promote(), "") << "asked before the catalogue is there: only starts the loading";
    EXPECT_EQ(run.callBacks, 1);
    ASSERT_TRUE(run.runUntil([&] { return run.handler->mFinalAppsData.mAppsList.size() == 3; }));
    EXPECT_TRUE(run.handler->IsCrossPromotionInitialized);

    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        const std::string name = run.promote();
        ASSERT_NE(name, "") << "promotion " << i;
        AppPromotionScreen* screen = run.popUp();
        EXPECT_FALSE(run.hub->Loading().shown()) << "the loading overlay is down once the picture is in";
        EXPECT_EQ(screen->mAppInfo._GameURL, run.handler->mFinalAppsData.mAppsList[0]._GameURL.substr(0, 0) +
                                                  server.url("/store/" + name));
        shown.push_back(name);
        // The promotion is still open here, so its call-back must come from the closing and not
        // from the showing.
        const int before = run.callBacks;
        screen->OnClose();
        run.frame();
        EXPECT_EQ(run.callBacks, before + 1);
        EXPECT_EQ(run.popUp(), nullptr);
    }
    // The six names are checked as places 0 to 2 and 3 to 5. A set drops duplicates, so a size of
    // 3 proves three different apps; a repeat across the two halves is allowed.
    for (int half = 0; half < 2; ++half) {
        std::set<std::string> names(shown.begin() + half * 3, shown.begin() + half * 3 + 3);
        EXPECT_EQ(names.size(), 3u) << "each of three in a row is a different app";
    }
    // Each app has been shown twice by now, so a single hit means that the second showing used the
    // picture kept in memory.
    for (const char* n : {"Alpha", "Bravo", "Charlie"})
        EXPECT_EQ(server.hits(std::string("/pic/") + n + ".png"), 1) << n << ": fetched once a run";

    // An app whose picture is in memory shows at once, without the loading overlay.
    run.handler->GetPromotedApp(false, [&] { ++run.callBacks; });
    // No frame runs between the request and this check, so the pop-up must be created within the
    // call.
    EXPECT_NE(run.popUp(), nullptr);
    EXPECT_FALSE(run.hub->Loading().shown());
}

TEST(CrossPromotionAppsHandler, PlayThenComingBackAndTheBackKeyCloseThePopUpWithOneCallBack) {
    LocalWebServer server;
    serveGood(server);
    PromoRun run(server);
    run.handler->Initialize();
    ASSERT_TRUE(run.runUntil([&] { return run.handler->mFinalAppsData.mAppsList.size() == 3; }));
    engine::LogCapture log(false);
    ASSERT_NE(run.promote(), "");
    AppPromotionScreen* screen = run.popUp();
    screen->OnPlayApp();
    EXPECT_TRUE(log.contains("open: " + screen->mAppInfo._GameURL));
    // The test sends the pause and the return itself; together they must close the pop-up without
    // any call to OnClose.
    screen->onApplicationPause(true);   // the store page opens
    screen->onApplicationPause(false);  // and the player comes back
    run.frame();
    EXPECT_EQ(run.callBacks, 1);
    EXPECT_EQ(run.popUp(), nullptr);

    // The back key closes the next one, once.
    ASSERT_NE(run.promote(), "");
    // The key is down for one frame and up for two more, which gives a second call-back time to
    // show itself. The expected total of 2 is one from the play button and one from this key.
    run.rt->input().pressKey("Escape");
    run.frame();
    run.rt->input().releaseKey("Escape");
    run.frame();
    run.frame();
    EXPECT_EQ(run.callBacks, 2);
    EXPECT_EQ(run.popUp(), nullptr);
}

// One faulty page and what must come of it. The apps count includes the good records before the
// faulty one, which stay in the list, and the log fragment also tells the test when reading has
// ended.
struct BadCatalogue {
    std::string what;
    Page page;
    std::size_t apps;  // apps read
    std::string logFragment;
};

TEST(CrossPromotionAppsHandler, BadCataloguesGiveNoPromotionAndTheGameRunsOn) {
    LocalWebServer server;
    serveGood(server);
    const std::string good = "[" + appJson(server, "Alpha") + "]";
    // The huge page is an empty list padded to 102402 bytes, valid JSON, so only its size can get
    // it refused. The slow page is a good catalogue with a delay of 3.0 against the 1 s limit
    // given to the run below.
    const std::vector<BadCatalogue> cases = {
        {"truncated", {good.substr(0, good.size() / 2)}, 0, "the catalogue is not JSON"},
        {"huge", {"[" + std::string(100 * 1024, ' ') + "]"}, 0, "larger than 65536 bytes"},
        {"slow", {good, "application/json", 200, 3.0}, 0, "timed out"},
        {"not found", {"", "text/plain", 404}, 0, "HTTP status 404"},
        {"not a list", {"\"apps\""}, 0, "not a list of apps"},
        {"wrong types", {R"([{"name": 5, "package": "p", "url": "http://x/", "icon": "http://x/i",
                            "large_landscape": "http://x/l", "large_portrait": "http://x/p"}])"},
         0, "app 1: \"name\" is not text"},
        {"a page that is not a web address", {"[" + appJson(server, "Alpha") + R"J(, {"name": "B", "package": "p",
                            "url": "javascript:alert(1)", "icon": "http://x/i", "large_landscape": "http://x/l",
                            "large_portrait": "http://x/p"}])J"},
         1, "app 2: \"url\" is not an http(s) address"},
        {"an element that is not a record", {"[" + appJson(server, "Alpha") + ", 7]"}, 1, "app 2 is not a record"},
    };
    for (const BadCatalogue& c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/bad.json", c.page);
        // A new capture for each case keeps an earlier case's line from satisfying the wait, and
        // it starts before the run so that no line is missed.
        engine::LogCapture log(false);
        PromoRun run(server, "/bad.json", 1.f);
        run.handler->Initialize();
        // The wait is on the log because a list that stays empty looks the same before and after a
        // failed load.
        ASSERT_TRUE(run.runUntil([&] { return log.contains(c.logFragment); })) << "no log line " << c.logFragment;
        EXPECT_EQ(run.handler->mFinalAppsData.mAppsList.size(), c.apps);
        // Cases that keep one app could still promote it, so only those with an empty list must
        // give nothing.
        if (c.apps == 0) {
            EXPECT_EQ(run.promote(), "");
            EXPECT_EQ(run.callBacks, 1) << "the caller hears back at once";
        }
        run.runSeconds(0.5);  // the game goes on
        EXPECT_EQ(run.popUp(), nullptr);
    }
}

TEST(CrossPromotionAppsHandler, ACatalogueEntryWithoutThePictureOfTheScreensShapeEndsTheReading) {
    LocalWebServer server;
    serveGood(server);
    PromoRun run(server);
    run.rt->context().screen.width = 720;
    run.rt->context().screen.height = 1280;
    engine::LogCapture log(false);
    // The text is parsed directly, without a fetch, once the screen is portrait. The second record
    // has only the landscape picture, so reading stops there and Charlie, though complete, is not
    // kept.
    run.handler->ParseCatalogue("[" + appJson(server, "Alpha") +
                                R"(, {"name": "B", "package": "p", "url": "http://x/", "icon": "http://x/i",
                                "large_landscape": "http://x/l"}, )" + appJson(server, "Charlie") + "]");
    ASSERT_EQ(run.handler->mFinalAppsData.mAppsList.size(), 1u);
    // The count stays at the three records of the catalogue although the list holds one app, so it
    // must not be used as the size of the list.
    EXPECT_EQ(run.handler->miPromotedGameCount, 3);
    EXPECT_TRUE(log.contains("app 2: \"large_portrait\" is missing"));
    // Drawn numbers start at 1, so the single app is number 1, and it can be drawn again and
    // again.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run.handler->GetRandomNumer(), 1) << "only the app read is drawn";
}

TEST(CrossPromotionAppsHandler, WithoutAConnectionAPromotionStopsTheOverlayAndReportsBackOnce) {
    LocalWebServer server;
    serveGood(server);
    server.serve("/pic/Alpha.png", {"not a picture", "image/png"});
    server.serve("/pic/Bravo.png", {pngBytes(512, 10), "image/png"});  // wider than the cap
    PromoRun run(server);
    run.handler->Initialize();
    ASSERT_TRUE(run.runUntil([&] { return run.handler->mFinalAppsData.mAppsList.size() == 3; }));
    // Pictures that are not pictures, or too large, give no pop-up and a call-back.
    run.handler->mFinalAppsData.mAppsList.erase(run.handler->mFinalAppsData.mAppsList.begin() + 2);
    // Charlie was taken out by hand, so the draw is set up again for two apps; a leftover 3 would
    // point past the end of the list. Two draws without repetition then cover both faulty
    // pictures.
    run.handler->SetRandomNumbers(2);
    for (int i = 0; i < 2; ++i) {
        engine::LogCapture log(false);
        EXPECT_EQ(run.promote(), "");
        EXPECT_TRUE(log.contains("Exception Raised while downloading file... ")) << i;
    }
    EXPECT_EQ(run.callBacks, 2);

    // The probe address changes only after the catalogue has loaded, so the lost connection
    // affects the promotion alone.
    run.handler->mStrProbeURL = "http://127.0.0.1:1/";  // nothing listens there
    const int before = run.callBacks;
    run.handler->GetPromotedApp(false, [&] { ++run.callBacks; });
    EXPECT_TRUE(run.hub->Loading().shown());
    ASSERT_TRUE(run.runUntil([&] { return run.callBacks > before; }));
    // These extra frames would expose a second call-back.
    run.runSeconds(0.2);
    EXPECT_EQ(run.callBacks, before + 1);
    EXPECT_FALSE(run.hub->Loading().shown());
    EXPECT_EQ(run.popUp(), nullptr);
}

TEST(CrossPromotionAppsHandler, PromotionsThatAskForTheTimeTestComeAtLeast45SecondsApart) {
    LocalWebServer server;
    serveGood(server);
    PromoRun run(server);
    run.handler->Initialize();
    ASSERT_TRUE(run.runUntil([&] { return run.handler->mFinalAppsData.mAppsList.size() == 3; }));
    // Every picture in memory first, so that the promotions below show at once and the clock is the test's.
    for (int i = 0; i < 3; ++i) {
        // Three draws without repetition reach all three apps, so every picture gets loaded.
        ASSERT_NE(run.promote(), "");
        run.popUp()->OnClose();
        run.frame();
    }
    // Waiting 46 s puts more than the 45 s limit behind the promotions above, so the next request
    // is accepted whether or not they count towards it.
    run.runSeconds(46);
    ASSERT_NE(run.promote(true), "");
    run.popUp()->OnClose();
    run.runSeconds(30);
    const int before = run.callBacks;
    EXPECT_EQ(run.promote(true), "") << "30 s after the last: reported back at once";
    EXPECT_EQ(run.callBacks, before + 1);
    // This makes 30 + 20 = 50 s since the accepted promotion. Had the refused request restarted
    // the wait, only 20 s would have passed and the next one would be refused too.
    run.runSeconds(20);
    EXPECT_NE(run.promote(true), "") << "50 s after the last accepted one";
}

TEST(CrossPromotionAppsHandler, WithoutACatalogueAddressNothingIsFetchedAgain) {
    LocalWebServer server;
    serveGood(server);
    engine::LogCapture log(false);
    PromoRun run(server);
    run.handler->_IsDebugMode = true;
    // This replaces the whole map from the constructor, leaving no entry for Android, the platform
    // used in these runs.
    run.handler->mPlatformURLS = {{PlatformType::IOS, server.url("/apps.json")}};
    run.handler->Initialize();
    ASSERT_TRUE(run.runUntil([&] { return run.handler->IsUrlInValid; }));
    EXPECT_TRUE(log.contains("URL Not Available"));
    run.handler->Initialize();
    run.runSeconds(0.2);
    // Initialize was called twice but the probe was asked once, so the second call must stop
    // before it reaches the network.
    EXPECT_EQ(server.hits("/online"), 1);
    EXPECT_EQ(server.hits("/apps.json"), 0);
}

}  // namespace
