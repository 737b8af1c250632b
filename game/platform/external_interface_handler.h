#pragma once
// The one door between the game and the host platform's services: ads, purchases, leaderboards and achievements,
// analytics, rating, sharing, pop-ups, quitting, the listening opt-out and notifications. Every part of the game
// asks with one call, SendRequest(kind, text, call-back); the result comes back later as one status string to
// Receiver (sent by the host by name to the object "ExternalInterfaceHandler"), which parses it and calls the
// waiting call-back once. Only one call-back waits at a time: a request with a call-back replaces it.
//
// This handler sends each request to the run's HostBridge under its kind's name; on the desktop host, which has no
// services, requests that wait for a result are answered with a simulated success in the next frame, and ads are
// answered and logged with nothing shown. With no host bridge at all, the same answers come at once, inside
// SendRequest.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/platform/external_request_type.h"

namespace engine {
class Scene;
}

namespace game {

class AdsHandler;
class ExternalInterfaceSession;
class LoadingOverlay;

/// Called with the request's kind and text and the result.
using ReceivedCallBack =
    std::function<void(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strRequestedData, const std::string& result)>;

class ExternalInterfaceHandler : public engine::Component {
public:
    /// The scene object the host addresses its results to, and the host class taking requests by kind name.
    static constexpr const char* kObjectName = "ExternalInterfaceHandler";
    static constexpr const char* kRequestClass = "ExternalInterfaceHandler";
    /// Store key: how many times the game has been initialised on this device.
    static constexpr const char* kLaunchCountKey = "mLaunchAdsCount";

    /// The scene's hub, made on first use on a new object "ExternalInterfaceHandler" (or found on one placed
    /// in the scene), and made again when the last one has gone with its scene.
    static ExternalInterfaceHandler& Instance(engine::Scene& scene);
    static ExternalInterfaceHandler& Instance(const engine::Component& caller);
    /// The live hub, or nullptr.
    static ExternalInterfaceHandler* current() { return mInstance.get(); }

    /// Asks for a service. A given call-back is registered first (replacing any still waiting). Returns true.
    virtual bool SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData = "",
                             ReceivedCallBack pCallback = {});
    /// A status string from the host; dropped when no call-back waits.
    virtual void Receiver(const std::string& status);
    /// Takes a picture of the screen at the end of the frame (discarded here; phone hosts share it).
    virtual void CaptureScreenShot();
    /// Local notifications: nothing on a platform without them. `delay` and `timeout` in seconds.
    virtual void SendNotification(int id, double delay, const std::string& title, const std::string& message,
                                  engine::Color bgColor, bool sound, bool vibrate, bool lights, const std::string& bigIcon,
                                  NotificationExecuteMode executeMode);
    virtual void SendRepeatingNotification(int id, double delay, double timeout, const std::string& title,
                                           const std::string& message, engine::Color bgColor, bool sound, bool vibrate,
                                           bool lights, const std::string& bigIcon);
    virtual void CancelNotification(int id);
    virtual void CancelAllNotification();

    // Settings sent by the host by name (also reachable as messages of the same names).
    void SetExternalPreferences(const std::string& pStr);
    void SetMainActivityClassName(const std::string& pStr);
    void SetDefaultCurrency(const std::string& pStr);
    void SetMicStatus(const std::string& pStatus);
    void ScreenShotPath(const std::string& pPath);
    void SetAlphansoStates(const std::string& pValue);

    bool IsUserSignedIn() const { return mIsUserSignedIn; }
    bool IsMicOn() const { return mIsMicOn; }
    eEXTERNAL_Build_Type BuildType() const { return meBuildType; }
    eEXTERNAL_ALPHONSO_Type AlphonsoType() const { return meAlphonsoType; }
    void SetAlphonsoType(eEXTERNAL_ALPHONSO_Type type) { meAlphonsoType = type; }
    eEXTERNAL_BackGround_FullAds ExternalBackGroundAds() const { return meBackGroundFullAds; }
    /// Logs "Background Ads Status : " and the value's name.
    void SetExternalBackGroundAds(eEXTERNAL_BackGround_FullAds value);

    /// Sends the analytics event p1 + "_" + p2 + "_" + p3.
    void GenericAppEvents(const std::string& p1, const std::string& p2, const std::string& p3);

    /// Whether a call-back waits for the result of a request of this kind and text.
    bool Awaits(eEXTERNAL_REQ_TYPE kind, const std::string& text) const;
    bool IsInitialized() const;
    const std::string& MainActivityClassName() const;
    AdsHandler& Ads();
    LoadingOverlay& Loading();

    ReceivedCallBack OnCallBack;       ///< the waiting call-back, or empty
    std::string mPrevRequestedData;    ///< text of the request that registered it
    eEXTERNAL_REQ_TYPE mePrevRequestedType = eEXTERNAL_REQ_TYPE::Initialize;
    eEXTERNAL_BackGround_FullAds meBackGroundFullAds = eEXTERNAL_BackGround_FullAds::Activate;
    eEXTERNAL_Build_Type meBuildType = eEXTERNAL_Build_Type::FreeWithAlphonso;
    eEXTERNAL_ALPHONSO_Type meAlphonsoType = eEXTERNAL_ALPHONSO_Type::Without_Alphonso;
    bool mAdsActive = true, mInAppActive = true, mSocialSharingActive = true, mMoreGamesActive = true;
    int mDefaultCurrencyValue = 1000;
    std::string mstrScreenshotPath;
    int mLaunchAdsCount = 0;
    int mRateAppCount = 0;
    int mRateAppFactor = 5;  ///< prompt every this many rate requests, doubling; 0 never, -1 always
    bool mIsUserSignedIn = false;
    bool mIsMicOn = false;
    bool _AdsDelayRequired = false;
    float _AdsDelayTime = 1.0f;

    void awake() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

protected:
    /// Hands one request to the host (or, with no host bridge, answers it as the desktop would, at once).
    virtual void SendToHost(eEXTERNAL_REQ_TYPE kind, const std::string& text);
    /// One line for a request that goes no further ("request: <kind> <text> (<why>)").
    void LogHeldBack(eEXTERNAL_REQ_TYPE kind, const std::string& text, const std::string& why) const;

    /// The once-a-run initialisation (launch count, banner hidden, the launch interstitial).
    void Initialise();
    /// Counts a rate request; true when the prompt is due.
    bool RatePromptDue();
    /// Registers the call-back of a request (replacing any still waiting); nothing without one.
    void RegisterCallBack(eEXTERNAL_REQ_TYPE kind, const std::string& text, ReceivedCallBack& pCallback);
    ExternalInterfaceSession& Session() const;

private:

    static engine::Ref<ExternalInterfaceHandler> mInstance;
};

}  // namespace game
