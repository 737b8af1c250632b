/*
 * Finds or makes the scene's request hub and carries requests from SendRequest towards the host. A
 * request first registers its call-back, then goes through the case for its kind, which may hold
 * it back or do local work, and otherwise ends in SendToHost. That hands it to the host bridge or,
 * without one, feeds a ready answer straight into Receiver. The waiting call-back, its kind and
 * its text form one shared slot, which Receiver empties. State that must outlast a scene, such as
 * the initialised flag, is kept in the session.
 */
#include "game/platform/external_interface_handler.h"

#include <climits>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/host/host_desktop.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/platform/android_interface_handler.h"
#include "game/platform/external_interface_session.h"
#include "game/platform/winrt_interface_handler.h"
#include "game/platform/external_request_desktop.h"
#include "game/platform/loading_overlay.h"

namespace game {

ENGINE_COMPONENT(ExternalInterfaceHandler);

using Kind = eEXTERNAL_REQ_TYPE;

engine::Ref<ExternalInterfaceHandler> ExternalInterfaceHandler::mInstance;

ExternalInterfaceHandler& ExternalInterfaceHandler::Instance(engine::Scene& scene) {
    // A hub that is still alive but belongs to another scene does not count, so during a scene
    // change the new scene gets its own.
    if (ExternalInterfaceHandler* live = mInstance.get(); live && &live->scene() == &scene) return *live;
    if (engine::SceneObject* placed = scene.find(kObjectName))
        if (auto* hub = placed->getComponent<ExternalInterfaceHandler>()) {
            mInstance = hub;
            return *hub;
        }
    // A phone host gets the handler that speaks to its Java bridge; every other platform takes requests by kind
    // name.
    engine::SceneObject& holder = scene.createObject(kObjectName);
    const engine::HostBridge* host = engine::HostBridge::find(scene.context());
    const std::string platform = host ? host->platform() : "";
    ExternalInterfaceHandler* hub = nullptr;
    if (platform == "android")
        hub = &holder.addComponent<AndroidInterfaceHandler>();
    else if (platform == "winrt")
        hub = &holder.addComponent<WINRTInterfaceHandler>();
    else
        hub = &holder.addComponent<ExternalInterfaceHandler>();
    // awake also claims mInstance, but only when no live hub of this scene holds it; setting it
    // here makes the next call return this hub through the first test.
    mInstance = hub;
    return *hub;
}

ExternalInterfaceHandler& ExternalInterfaceHandler::Instance(const engine::Component& caller) {
    return Instance(caller.scene());
}

// The keys repeat the member names exactly, leading underscores included. Counters and the waiting
// call-back are not listed here.
void ExternalInterfaceHandler::fields(engine::Fields& f) {
    f("mRateAppFactor", mRateAppFactor);
    f("mDefaultCurrencyValue", mDefaultCurrencyValue);
    f("_AdsDelayRequired", _AdsDelayRequired);
    f("_AdsDelayTime", _AdsDelayTime);
}

void ExternalInterfaceHandler::awake() {
    // The first hub of a scene keeps the place: a second one waking in the same scene leaves
    // mInstance alone, while a hub left from another scene is displaced.
    if (ExternalInterfaceHandler* live = mInstance.get(); !live || &live->scene() != &scene()) mInstance = this;
    onMessage("Receiver", [this](const std::string& s) { Receiver(s); });
    onMessage("SetExternalPreferences", [this](const std::string& s) { SetExternalPreferences(s); });
    onMessage("SetMainActivityClassName", [this](const std::string& s) { SetMainActivityClassName(s); });
    onMessage("SetDefaultCurrency", [this](const std::string& s) { SetDefaultCurrency(s); });
    onMessage("SetMicStatus", [this](const std::string& s) { SetMicStatus(s); });
    onMessage("ScreenShotPath", [this](const std::string& s) { ScreenShotPath(s); });
    onMessage("SetAlphansoStates", [this](const std::string& s) { SetAlphansoStates(s); });
    onMessage("CaptureScreenShot", [this](const std::string&) { CaptureScreenShot(); });
    // Desktop answers do not go to Receiver directly: deliverDesktopAnswer first checks that the
    // request they name is still the one waiting.
    onMessage(kDesktopAnswerMethod, [this](const std::string& s) { deliverDesktopAnswer(*this, s); });
    // The run's session is made now, while no frame phase walks the run's services.
    Session();
    Loading();
    if (auto* desktop = context().service<engine::HostDesktop>()) installDesktopAnswers(*desktop);
}

void ExternalInterfaceHandler::onDestroy() {
    // The next scene's hub may already have taken the place when this one goes, so the reference
    // is cleared only if it still points here.
    if (mInstance.get() == this) mInstance.reset();
}

ExternalInterfaceSession& ExternalInterfaceHandler::Session() const { return ExternalInterfaceSession::of(context()); }
bool ExternalInterfaceHandler::IsInitialized() const { return Session().mIsInitialized; }
const std::string& ExternalInterfaceHandler::MainActivityClassName() const { return Session().mstrMainActivityClassName; }
AdsHandler& ExternalInterfaceHandler::Ads() { return Session().mAdsHander; }

// Looks for an overlay on the hub's own object before adding one, so repeated calls share a single
// overlay.
LoadingOverlay& ExternalInterfaceHandler::Loading() {
    if (auto* overlay = getComponent<LoadingOverlay>()) return *overlay;
    return object().addComponent<LoadingOverlay>();
}

// Kind and text must both match. A video ad waiting with text "a" is not matched by one with text
// "b", but two requests alike in both cannot be told apart.
bool ExternalInterfaceHandler::Awaits(eEXTERNAL_REQ_TYPE kind, const std::string& text) const {
    return OnCallBack && mePrevRequestedType == kind && mPrevRequestedData == text;
}

bool ExternalInterfaceHandler::SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData,
                                           ReceivedCallBack pCallback) {
    // Copied first: the text may belong to something the request replaces (the waiting request's own text).
    const std::string text = strData;
    // This hub answers for a platform without host services (the desktop); every request says so.
    engine::logLine(std::string(".....Editor Mode....") + requestName(eRequestType) + " " + text);
    // Must come before the switch: with no host bridge the answer arrives inside SendToHost, and
    // it is given only if the call-back is already registered.
    RegisterCallBack(eRequestType, text, pCallback);
    switch (eRequestType) {
        case Kind::Initialize:
            // The flag is in the session, so a hub made for a later scene also stops here, and the
            // launch is counted once a run.
            if (Session().mIsInitialized) {
                LogHeldBack(eRequestType, text, "already initialised");
                break;
            }
            // The host hears of the initialisation before the banner and interstitial requests
            // that Initialise sends.
            SendToHost(eRequestType, text);
            Initialise();
            SetMicStatus("true");
            engine::logLine("External Initialized");
            break;
        case Kind::Show_FullScreen_Ads:
            // Only this kind is paced, by unscaled time, so changes of game speed do not affect
            // the check. The direct kind below enters after the test and skips it.
            if (!Ads().IsAdsDisplayAllowed(eRequestType, time().unscaledTime())) {
                LogHeldBack(eRequestType, text, "held back: an ad was shown less than 30 s ago");
                break;
            }
            [[fallthrough]];
        case Kind::Show_DirectFullScreen_Ads:
            // Reports the impression before the ad is requested; text "1" gives the event
            // "AdImpressions_Interstetial_1". It carries no call-back, so the ad's own call-back
            // keeps waiting.
            GenericAppEvents("AdImpressions", "Interstetial", text);
            SendToHost(eRequestType, text);
            break;
        case Kind::RateApplication:
            if (!RatePromptDue()) {
                LogHeldBack(eRequestType, text, "held back: the rate prompt is not due");
                break;
            }
            SendToHost(eRequestType, text);
            engine::logLine("Rate App Called");
            break;
        case Kind::DirectRateApplication:
            SendToHost(eRequestType, text);
            engine::logLine("Direct Rate App Called");
            break;
        case Kind::StartLoadingScreen:
            Loading().Show();
            SendToHost(eRequestType, text);
            break;
        case Kind::StopLoadingScreen:
            Loading().Hide();
            SendToHost(eRequestType, text);
            break;
        case Kind::InitExternalSDK:
            SendToHost(eRequestType, text);
            engine::logLine("External SDKs Initialised");
            break;
        default:
            // Kinds without an answer of their own are answered "true" when something waits for them.
            if (OnCallBack && !desktopStatusHasOwnAnswer(eRequestType)) engine::logLine("Default Case");
            SendToHost(eRequestType, text);
            break;
    }
    return true;
}

void ExternalInterfaceHandler::RegisterCallBack(eEXTERNAL_REQ_TYPE kind, const std::string& text,
                                                ReceivedCallBack& pCallback) {
    // A request without a call-back leaves the slot untouched, so an analytics event sent while a
    // purchase is pending does not lose the purchase's result.
    if (!pCallback) return;
    OnCallBack = std::move(pCallback);
    mePrevRequestedType = kind;
    mPrevRequestedData = text;
}

void ExternalInterfaceHandler::Initialise() {
    context().screen.sleepAllowed = false;
    // Set before the nested requests below, so an Initialize arriving while they run is held back
    // instead of counting the launch twice.
    Session().mIsInitialized = true;
    Loading();  // the overlay's pictures are named by it and looked up when it shows
    engine::Store* store = context().store;
    // Without a store the count starts from 0 at each run, so the run is treated as a first launch
    // and no interstitial opens.
    const int before = store ? store->getInt(kLaunchCountKey, 0) : 0;
    // Stops at INT_MAX instead of overflowing. A stored 0 becomes 1 and shows no interstitial; a
    // stored 1 becomes 2 and shows one.
    mLaunchAdsCount = before < INT_MAX ? before + 1 : before;
    if (store) {
        store->setInt(kLaunchCountKey, mLaunchAdsCount);
        store->save();
    }
    // Both requests go through the virtual SendRequest, so a derived handler's override receives
    // them.
    SendRequest(Kind::Hide_Banner_Ads);
    // An interstitial opens at every launch but the first.
    if (mLaunchAdsCount > 1) SendRequest(Kind::Show_DirectFullScreen_Ads, "1");
}

bool ExternalInterfaceHandler::RatePromptDue() {
    ++mRateAppCount;
    // The zero test comes before the remainder, which would otherwise divide by zero. With the
    // factor at 5, four requests are refused and the fifth is due; the count then restarts and the
    // factor becomes 10, so the next prompt is due ten requests later.
    const bool due = mRateAppFactor == -1 || (mRateAppFactor != 0 && mRateAppCount % mRateAppFactor == 0);
    if (due) {
        mRateAppCount = 0;
        // The bounds keep the doubling inside the range of int; a factor beyond them stays as it
        // is.
        if (mRateAppFactor > INT_MIN / 2 && mRateAppFactor < INT_MAX / 2) mRateAppFactor *= 2;
    }
    return due;
}

void ExternalInterfaceHandler::SendToHost(eEXTERNAL_REQ_TYPE kind, const std::string& text) {
    if (engine::HostBridge* host = engine::HostBridge::find(context())) {
        // With a bridge the work ends here; a result reaches Receiver separately, as a message.
        host->callStatic(kRequestClass, requestName(kind), text);
        return;
    }
    engine::logLine(std::string("request: ") + requestName(kind) + (text.empty() ? "" : " " + text));
    // Without a host the game is the whole app: leaving it (the back key on the main menu) closes it.
    if (kind == eEXTERNAL_REQ_TYPE::ApplicationQuit && context().runtime) context().runtime->requestQuit();
    // Only the waiting request is answered; an event sent without a call-back gets nothing. The
    // call-back runs inside this call, so it may finish, and even send new requests, before the
    // caller's SendRequest returns.
    if (Awaits(kind, text))
        if (std::optional<std::string> status = desktopStatusFor(kind, text)) Receiver(*status);
}

// Writes the same line as a request sent without a host, with the reason added in brackets, so
// both read alike in the log.
void ExternalInterfaceHandler::LogHeldBack(eEXTERNAL_REQ_TYPE kind, const std::string& text, const std::string& why) const {
    engine::logLine(std::string("request: ") + requestName(kind) + (text.empty() ? "" : " " + text) + " (" + why + ")");
}

void ExternalInterfaceHandler::GenericAppEvents(const std::string& p1, const std::string& p2, const std::string& p3) {
    SendRequest(Kind::GoogleAnalyticsEvent, p1 + "_" + p2 + "_" + p3);
}

}  // namespace game
