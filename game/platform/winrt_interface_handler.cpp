/*
 * Passes the kinds of request this build serves to a list of subscribers and spaces out
 * full-screen ads. SendRequest registers the callback first, then filters by kind and by time, and
 * what is left goes to the subscribers in the order they were added. When a host bridge is found
 * in awake, it becomes a subscriber like any other.
 */
#include "game/platform/winrt_interface_handler.h"

#include "engine/app/log.h"
#include "engine/host/host_bridge.h"
#include "engine/scene/component_registry.h"

namespace game {

ENGINE_COMPONENT(WINRTInterfaceHandler);

using Kind = eEXTERNAL_REQ_TYPE;

bool WINRTInterfaceHandler::Serves(eEXTERNAL_REQ_TYPE kind) {
    switch (kind) {
        case Kind::InAppConsumable:
        case Kind::InAppNonConsumable:
        case Kind::Show_Banner_Top_Ads:
        case Kind::Show_Banner_Bottom_Ads:
        case Kind::Hide_Banner_Ads:
        case Kind::Send_Score:
        case Kind::Send_Achievement:
        case Kind::Show_Score:
        case Kind::Show_Achievement:
        case Kind::ShowPopup:
        case Kind::LikeOnFacebook:
        case Kind::FollowOnTwitter:
        case Kind::MoreGames:
        case Kind::ApplicationQuit:
        case Kind::sendLiveTileNotify:
        case Kind::Show_FullScreen_Ads: return true;
        default: return false;
    }
}

void WINRTInterfaceHandler::awake() {
    ExternalInterfaceHandler::awake();
    // On Linux the desktop host stands in for the store app: it logs each request and answers what waits.
    if (engine::HostBridge* host = engine::HostBridge::find(context()))
        Subscribe([host](Kind kind, const std::string& text) {
            // The host is captured as a plain pointer, so it must outlive this subscription.
            host->callStatic(kRequestClass, requestName(kind), text);
        });
}

int WINRTInterfaceHandler::Subscribe(RequestEvent handler) {
    mSubscribers.emplace_back(mNextSubscriber, std::move(handler));
    // Numbers rise from 1 and are not reused after Unsubscribe, so an old number cannot remove a
    // newer subscriber.
    return mNextSubscriber++;
}

void WINRTInterfaceHandler::Unsubscribe(int number) {
    std::erase_if(mSubscribers, [number](const auto& s) { return s.first == number; });
}

void WINRTInterfaceHandler::OnSendRequestEvent(eEXTERNAL_REQ_TYPE kind, const std::string& text) {
    // Copied: a subscriber may subscribe or unsubscribe while it is told.
    const auto subscribers = mSubscribers;
    // Because the copy is walked, a handler removed during the round is still told this time, and
    // one added is first told at the next request.
    for (const auto& [number, handler] : subscribers)
        if (handler) handler(kind, text);
}

bool WINRTInterfaceHandler::SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData,
                                        ReceivedCallBack pCallback) {
    const std::string text = strData;
    // Registered before the filters, so a callback is also on record for a request that is not
    // served or is held back. The result is true in those cases too and does not mean that a
    // subscriber was told.
    RegisterCallBack(eRequestType, text, pCallback);
    if (!Serves(eRequestType)) return true;
    if (eRequestType == Kind::Show_FullScreen_Ads) {
        const double now = time().unscaledTime();
        // The comparison is strict: exactly 30 s after the last ad is still too early. As the last
        // time starts at 0, an ad asked for in the clock's first 30 s is held back as well.
        if (!(now - mfPrevTimeOfAdsDisplay > _minTimeDurationBetweenAds)) {
            LogHeldBack(eRequestType, text, "held back: the last ad was 30 s ago or less");
            return true;
        }
        mtempIsAdsBeingDisplayed = !mtempIsAdsBeingDisplayed;
        // Stamped before the subscribers are told, so a handler that asks for another full-screen
        // ad at once is held back.
        mfPrevTimeOfAdsDisplay = now;
    }
    OnSendRequestEvent(eRequestType, text);
    return true;
}

}  // namespace game
