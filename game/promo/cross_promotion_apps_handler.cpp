/*
 * Fetches a catalogue of apps, draws one at random on request and shows it in a pop-up.
 * Initialize() probes the network, then downloads and parses the catalogue into the app list and
 * the draw pool; GetPromotedApp() draws a number, fetches that app's picture if it is not loaded
 * yet and opens the pop-up. Each network step goes on in the call-back of the one before, so the
 * list, the pool and the caller's call-back are kept in the handler between frames. The caller's
 * call-back waits there until the pop-up takes it over or the request fails.
 */
#include "game/promo/cross_promotion_apps_handler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/host/web_picture.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/pop_up_instance.h"
#include "game/promo/app_promotion_screen.h"

namespace game {

ENGINE_COMPONENT(CrossPromotionAppsHandler);

engine::Ref<CrossPromotionAppsHandler> CrossPromotionAppsHandler::instance;
double CrossPromotionAppsHandler::mPrevReqTime = 0;

namespace {
constexpr double kTimeBetweenPromotions = 45;  // seconds, for requests that ask for the time test
constexpr std::size_t kMaxFieldLength = 2048;
}  // namespace

void CrossPromotionAppsHandler::fields(engine::Fields& f) {
    f("mPlatformURLS", mPlatformURLS);
    f("mStrProbeURL", mStrProbeURL);
    f("mStrPopUpTemplate", mStrPopUpTemplate);
    f("_IsDebugMode", _IsDebugMode);
    f("mnCatalogueMaxBytes", mnCatalogueMaxBytes);
    f("mnPictureMaxBytes", mnPictureMaxBytes);
    f("mnPictureMaxSide", mnPictureMaxSide);
    f("mnMaxApps", mnMaxApps);
    f("mfConnectTimeout", mfConnectTimeout);
    f("mfTotalTimeout", mfTotalTimeout);
}

void CrossPromotionAppsHandler::awake() {
    if (CrossPromotionAppsHandler* live = instance.get(); live && live != this) {
        scene().destroy(object());
        return;
    }
    instance = this;
    // This is static and outlives a handler, so a new one starts it afresh. From 0, a request with
    // the time test is refused while the clock is below 45 s.
    mPrevReqTime = 0;
    engine::WebRequests::of(context());  // made now, while no frame phase walks the run's services
}

void CrossPromotionAppsHandler::onDestroy() {
    // A duplicate removed in awake() must not clear the reference to the live handler, hence the
    // test.
    if (instance.get() == this) instance.reset();
    if (auto* web = context().service<engine::WebRequests>())
        for (std::uint64_t id : mRequests) web->cancel(id);
    mRequests.clear();
}

void CrossPromotionAppsHandler::DebugLog(const std::string& line) const {
    if (_IsDebugMode) engine::logLine(line);
}

// Turns the scene's seconds into milliseconds (5 s gives 5000) and raises each limit to at least
// 1, so that a zero or negative setting never reaches the fetch.
engine::WebRequestLimits CrossPromotionAppsHandler::Limits(int maxBytes) const {
    engine::WebRequestLimits limits;
    limits.connectTimeoutMs = std::max(1L, static_cast<long>(mfConnectTimeout * 1000));
    limits.totalTimeoutMs = std::max(1L, static_cast<long>(mfTotalTimeout * 1000));
    limits.maxBytes = static_cast<std::size_t>(std::max(1, maxBytes));
    return limits;
}

void CrossPromotionAppsHandler::SaveStore() {
    if (context().store) context().store->save();
}

void CrossPromotionAppsHandler::onApplicationPause(bool paused) {
    // Coming back to the game is another chance to load, for instance when the device was offline
    // at the first try.
    if (!paused && !IsCrossPromotionInitialized) Initialize();
    SaveStore();
}

void CrossPromotionAppsHandler::onApplicationQuit() { SaveStore(); }

// `then` runs only if the handler still exists when the answer comes. That is why the lambdas
// given to Probe() may capture a bare `this`, while those given straight to the web service hold a
// reference and test it.
void CrossPromotionAppsHandler::Probe(std::function<void(bool online)> then) {
    engine::Ref<CrossPromotionAppsHandler> self = this;
    auto& web = engine::WebRequests::of(context());
    // Any answer from the server means the device is online; the page itself is not wanted.
    const std::uint64_t id = web.get(mStrProbeURL, Limits(64 * 1024), [self, then](const engine::WebResponse& r) {
        CrossPromotionAppsHandler* me = self.get();
        if (!me) return;
        then(r.ok || r.status > 0);
    });
    mRequests.push_back(id);
}

void CrossPromotionAppsHandler::Initialize() {
    // Once no catalogue address was found, further calls end here without a probe.
    if (IsUrlInValid) return;
    if (IsCrossPromotionInitialized) {
        DebugLog("Crosspromotion Already Initialised");
        return;
    }
    if (mbProbing) return;  // the check under way answers for this call too
    mbProbing = true;
    Probe([this](bool online) {
        // Cleared on either answer, so that after an offline result a later call can probe again.
        mbProbing = false;
        if (!online) {
            DebugLog("No Internet Connection");
            return;
        }
        // The flag tells only that the online check passed. The list can still be empty, so
        // GetPromotedApp() tests that separately.
        IsCrossPromotionInitialized = true;
        DownloadCatalogue();
    });
}

void CrossPromotionAppsHandler::DownloadCatalogue() {
    mCurrentPlatfom = PlatformType::ANDROID;
    jsonFileURL.clear();
    // The first entry with a non-empty address for the platform wins; later ones for the same
    // platform are not looked at.
    for (const PlatformURL& p : mPlatformURLS)
        if (std::string url = p.URL(mCurrentPlatfom); !url.empty()) {
            jsonFileURL = url;
            break;
        }
    if (jsonFileURL.empty()) {
        DebugLog("URL Not Available");
        IsUrlInValid = true;
        return;
    }
    DebugLog("URL Available");
    engine::Ref<CrossPromotionAppsHandler> self = this;
    mRequests.push_back(engine::WebRequests::of(context()).get(
        jsonFileURL, Limits(mnCatalogueMaxBytes), [self](const engine::WebResponse& r) {
            CrossPromotionAppsHandler* me = self.get();
            if (!me) return;
            if (!r.ok) {
                engine::logLine("cross-promotion: Problem in Web Link: " + r.url + ": " + r.error);
                return;
            }
            me->DebugLog(r.body);
            me->ParseCatalogue(r.body);
        }));
}

// Replaces the list with the records before the first bad one, then refills the draw pool to
// match. A text that is not JSON, or holds a single plain value, returns early and leaves the
// earlier list and pool as they were.
void CrossPromotionAppsHandler::ParseCatalogue(const std::string& text) {
    auto fail = [](const std::string& why) {
        engine::logLine("cross-promotion: exception raised while loading text file: " + why);
    };
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !(doc.is_array() || doc.is_object())) {
        fail(doc.is_discarded() ? "the catalogue is not JSON" : "the catalogue is not a list of apps");
        return;
    }
    // Counts all entries of the document, also those that are not read below, and serves the
    // closing log line. The cap keeps the cast to int within range.
    miPromotedGameCount = static_cast<int>(std::min<std::size_t>(doc.size(), INT32_MAX));
    mFinalAppsData.mAppsList.clear();
    // The screen's shape at this moment decides which picture address is kept; turning the device
    // later does not change it.
    const char* picture = DeviceOrientation() ? "large_landscape" : "large_portrait";
    std::size_t n = 0;
    for (const nlohmann::json& element : doc) {
        if (static_cast<int>(n) >= mnMaxApps) {
            fail("more than " + std::to_string(mnMaxApps) + " apps; the rest are not read");
            break;
        }
        const std::string where = "app " + std::to_string(n + 1);
        if (!element.is_object()) {
            fail(where + " is not a record");
            break;
        }
        AppInfo app;
        bool good = true;
        // Reads one text field of the record. After a failure the remaining calls do nothing, so a
        // bad record logs a single reason, and it never enters the list because `good` is tested
        // before the push. A text of 2048 characters passes, one of 2049 does not.
        auto read = [&](const char* key, std::string& into, bool address) {
            if (!good) return;
            auto it = element.find(key);
            if (it == element.end() || !it->is_string()) {
                fail(where + ": \"" + key + "\" is " + (it == element.end() ? "missing" : "not text"));
                good = false;
                return;
            }
            into = it->get<std::string>();
            if (into.size() > kMaxFieldLength) {
                fail(where + ": \"" + key + "\" is longer than " + std::to_string(kMaxFieldLength) + " characters");
                good = false;
            } else if (address && !engine::WebRequests::isWebUrl(into)) {
                fail(where + ": \"" + key + "\" is not an http(s) address");
                good = false;
            }
        };
        read("name", app._Name, false);
        read("package", app._Description, false);
        read("url", app._GameURL, true);
        read("icon", app._IconURL, true);
        read(picture, app._FeatureGraphicsURL, true);
        if (!good) break;
        mFinalAppsData.mAppsList.push_back(std::move(app));
        ++n;
    }
    // The draw pool holds the apps that were read, so a number drawn always names one.
    SetRandomNumbers(static_cast<int>(mFinalAppsData.mAppsList.size()));
    engine::logLine("cross-promotion: " + std::to_string(mFinalAppsData.mAppsList.size()) + " of " +
                    std::to_string(miPromotedGameCount) + " apps in the catalogue");
}

// Fills the pool with 1 to n and then swaps each slot with a random one. Zero or less leaves it
// empty.
void CrossPromotionAppsHandler::SetRandomNumbers(int n) {
    RandomNumbers.clear();
    if (n <= 0) return;
    for (int i = 1; i <= n; ++i) RandomNumbers.push_back(i);
    for (int i = 0; i < n; ++i) {
        // The outer remainder wraps the added 1 back into 0..n-1: with n = 4 and a value of 0.75,
        // 75 % 4 = 3, plus 1 is 4, and 4 % 4 = 0.
        const int j = (static_cast<int>(random().value() * 100) % n + 1) % n;
        std::swap(RandomNumbers[i], RandomNumbers[j]);
    }
}

// Takes a random entry out of the pool, so a number comes back only after the pool was refilled.
// The refill happens as soon as the last one is taken, and the next draw may then repeat it.
// Returns 0 when there are no apps.
int CrossPromotionAppsHandler::GetRandomNumer() {
    if (RandomNumbers.empty()) SetRandomNumbers(static_cast<int>(mFinalAppsData.mAppsList.size()));
    if (RandomNumbers.empty()) return 0;
    const int index = random().range(0, static_cast<int>(RandomNumbers.size()));
    const int number = RandomNumbers[index];
    RandomNumbers.erase(RandomNumbers.begin() + index);
    if (RandomNumbers.empty()) SetRandomNumbers(static_cast<int>(mFinalAppsData.mAppsList.size()));
    return number;
}

bool CrossPromotionAppsHandler::DeviceOrientation() const {
    // A square screen counts as portrait.
    return context().screen.width > context().screen.height;
}

float CrossPromotionAppsHandler::DeviceDiagonalSizeInInches() const {
    // An unknown density is taken as 96 dots per inch; 1920 x 1080 then gives 20 x 11.25 inches, a
    // diagonal of about 22.9.
    const float dpi = context().screen.dpi > 0 ? context().screen.dpi : 96.f;
    const float w = context().screen.width / dpi, h = context().screen.height / dpi;
    const float inches = std::sqrt(w * w + h * h);
    DebugLog("Getting device inches: " + std::to_string(inches));
    return inches;
}

void CrossPromotionAppsHandler::ReportBack() {
    // The member is emptied before the call, so a call-back that asks for another promotion can
    // store its own without having it wiped afterwards.
    CrossPromotionCallBack callBack = std::move(mCallBack);
    mCallBack = nullptr;
    if (callBack) callBack();
}

void CrossPromotionAppsHandler::GetPromotedApp(bool pIsTimeCheckRequired, CrossPromotionCallBack pCallback) {
    const double now = time().unscaledTime();
    // A refused request leaves mPrevReqTime alone and so does not lengthen the wait: after one
    // accepted at 100 s, a request at 140 s is refused and one at 145 s passes.
    if (pIsTimeCheckRequired && now - mPrevReqTime < kTimeBetweenPromotions) {
        if (pCallback) pCallback();
        return;
    }
    // Requests without the time test set this too, and so hold back a timed one that follows.
    mPrevReqTime = now;
    if (!IsCrossPromotionInitialized || mFinalAppsData.mAppsList.empty() || mPopUp.get()) {
        // Loading is started (or already done); this promotion is not shown.
        Initialize();
        if (pCallback) pCallback();
        return;
    }
    mCallBack = std::move(pCallback);
    const int number = GetRandomNumer();
    // Numbers count from 1 and indexes from 0, so 3 names index 2. A 0 would wrap to a huge index;
    // the test on `number` catches it.
    const std::size_t app = static_cast<std::size_t>(number - 1);
    if (number < 1 || app >= mFinalAppsData.mAppsList.size()) {
        ReportBack();
        return;
    }
    // A picture fetched for an earlier promotion is used again, without loading screen or network.
    if (mFinalAppsData.mAppsList[app]._FeatureGraphics.loaded()) {
        ShowPopUp(app);
        return;
    }
    std::vector<DownloadData> list{{DataType::FEATURE_GRAPHICS, mFinalAppsData.mAppsList[app]._FeatureGraphicsURL}};
    // Both ends of DownloadPictures(), offline and list finished, send the matching
    // StopLoadingScreen.
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::StartLoadingScreen);
    DownloadPictures(app, std::move(list), 0);
}

// Handles one entry per call, each after a fresh probe, and calls itself with the next index. For
// a list of one, index 0 fetches the picture and index 1 stops the loading screen and opens the
// pop-up. `app` is an index kept across frames, so the app list must not be replaced meanwhile.
void CrossPromotionAppsHandler::DownloadPictures(std::size_t app, std::vector<DownloadData> list, std::size_t index) {
    Probe([this, app, list = std::move(list), index](bool online) mutable {
        if (!online) {
            DebugLog("No Internet Connection");
            ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::StopLoadingScreen);
            ReportBack();
            return;
        }
        if (index >= list.size()) {
            ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::StopLoadingScreen);
            ShowPopUp(app);
            return;
        }
        // A copy, because the list is moved into the lambda within the same call that takes the
        // address from this entry.
        const DownloadData entry = list[index];
        engine::Ref<CrossPromotionAppsHandler> self = this;
        mRequests.push_back(engine::WebRequests::of(context()).get(
            entry._strURL, Limits(mnPictureMaxBytes),
            [self, app, list = std::move(list), index, entry](const engine::WebResponse& r) mutable {
                CrossPromotionAppsHandler* me = self.get();
                if (!me) return;
                engine::Image image;
                std::string error = r.error;
                if (r.ok && engine::decodeWebPicture(r.body, me->mnPictureMaxSide, image, error)) {
                    AppInfo& info = me->mFinalAppsData.mAppsList[app];
                    PromoPicture& picture = entry._DataType == DataType::ICON ? info._Icon : info._FeatureGraphics;
                    // A name here is what loaded() tests, so from now on the picture counts as
                    // fetched. Index 2 gives "promo/2/feature".
                    picture.texture = "promo/" + std::to_string(app) +
                                      (entry._DataType == DataType::ICON ? "/icon" : "/feature");
                    picture.width = image.width;
                    picture.height = image.height;
                    if (engine::Renderer* renderer = engine::Renderer::find(me->context()))
                        renderer->setTexture(picture.texture, image);
                } else {
                    engine::logLine("cross-promotion: Exception Raised while downloading file... " + entry._strURL +
                                    ": " + error + " (HTTP " + std::to_string(r.status) + ", " +
                                    std::to_string(r.body.size()) + " bytes)");
                }
                // Goes on after a failed picture too; ShowPopUp() then finds no texture and
                // reports back.
                me->DownloadPictures(app, std::move(list), index + 1);
            }));
    });
}

void CrossPromotionAppsHandler::ShowPopUp(std::size_t app) {
    const AppInfo& info = mFinalAppsData.mAppsList[app];
    if (!info._FeatureGraphics.loaded()) {
        // Nothing to show: the picture could not be fetched.
        engine::logLine("cross-promotion: no picture for " + info._Name + "; no promotion");
        ReportBack();
        return;
    }
    auto* screen = instantiatePopUp<AppPromotionScreen>(scene(), mStrPopUpTemplate);
    if (!screen) {
        ReportBack();
        return;
    }
    // While this still resolves, GetPromotedApp() refuses to open a second pop-up.
    mPopUp = &screen->object();
    // From here the pop-up owns the call-back and runs it on closing; the handler keeps none.
    CrossPromotionCallBack callBack = std::move(mCallBack);
    mCallBack = nullptr;
    screen->SetAppInfo(info, std::move(callBack));
}

}  // namespace game
