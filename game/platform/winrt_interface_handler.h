#pragma once
// The request hub of the Windows store build: requests are not sent anywhere by this program; the kinds that
// build serves are handed to the subscribers of OnSendRequestEvent (the store app's own code), and results come
// back through Receiver as on every host. Full-screen ads are raised only more than 30 s after the last one.
// On Linux (`--host winrt`) the subscriber is the desktop host, which answers as a platform without services.
#include <functional>
#include <string>
#include <vector>

#include "game/platform/external_interface_handler.h"

namespace game {

class WINRTInterfaceHandler : public ExternalInterfaceHandler {
public:
    using RequestEvent = std::function<void(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData)>;

    /// Adds a subscriber of OnSendRequestEvent; returns its number for Unsubscribe.
    int Subscribe(RequestEvent handler);
    void Unsubscribe(int number);

    double _minTimeDurationBetweenAds = 30;  ///< seconds
    double mfPrevTimeOfAdsDisplay = 0;        ///< game-clock time of the last full-screen ad raised
    bool mtempIsAdsBeingDisplayed = true;

    bool SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData = "",
                     ReceivedCallBack pCallback = {}) override;

    /// Whether the Windows store build hands this kind on.
    static bool Serves(eEXTERNAL_REQ_TYPE kind);

    void awake() override;

private:
    void OnSendRequestEvent(eEXTERNAL_REQ_TYPE kind, const std::string& text);
    std::vector<std::pair<int, RequestEvent>> mSubscribers;
    int mNextSubscriber = 1;
};

}  // namespace game
