#include "game/platform/external_request_desktop.h"

#include "engine/host/host_desktop.h"
#include "game/platform/ad_placeholder_overlay.h"
#include "game/platform/external_interface_handler.h"

namespace game {

using Kind = eEXTERNAL_REQ_TYPE;

std::optional<std::string> desktopStatusFor(eEXTERNAL_REQ_TYPE kind, const std::string& text) {
    switch (kind) {
        case Kind::InAppConsumable: return "InApp_Consumable_true";
        case Kind::InAppNonConsumable: return "InApp_NonConsumable_true";
        case Kind::Show_Video_Ads: return "VideoAds_true";
        case Kind::Send_Score:
        case Kind::Send_Achievement:
        case Kind::Show_Score:
        case Kind::Show_Achievement:
        case Kind::SignIn:
        case Kind::SignOut: return "GoogleSignIn_true";
        case Kind::ShowOfferWall: return "OfferWall_true_20";
        case Kind::MicStatus: return text == "1" ? "MicStatus_true" : "MicStatus_false";
        case Kind::AlphonsoLink: return "AlphonsoLink_true";
        case Kind::Initialize:
        case Kind::Show_FullScreen_Ads:
        case Kind::Show_DirectFullScreen_Ads:
        case Kind::RateApplication:
        case Kind::StartLoadingScreen:
        case Kind::StopLoadingScreen:
        case Kind::InitExternalSDK: return std::nullopt;
        default: return "true";
    }
}

bool desktopShowsAd(eEXTERNAL_REQ_TYPE kind) {
    return kind == Kind::Show_FullScreen_Ads || kind == Kind::Show_DirectFullScreen_Ads || kind == Kind::Show_Video_Ads;
}

namespace {
engine::HostMessage receiverMessage(std::string status) {
    return {ExternalInterfaceHandler::kObjectName, "Receiver", std::move(status)};
}

// The card stands in for the ad; a rewarded video is answered when it closes, if its call-back still waits.
void showAd(ExternalInterfaceHandler& hub, engine::HostDesktop& host, Kind kind, const std::string& text) {
    const bool video = kind == Kind::Show_Video_Ads;
    engine::Ref<ExternalInterfaceHandler> ref(&hub);
    hub.AdPlaceholder().Open(video ? "Rewarded video" : "Full-screen ad", [ref, &host, kind, text, video] {
        if (!video) return;
        ExternalInterfaceHandler* live = ref.get();
        if (live && live->Awaits(kind, text)) host.postMessage(receiverMessage(*desktopStatusFor(kind, text)));
    });
}
}  // namespace

void installDesktopAnswers(engine::HostDesktop& host) {
    host.respond(ExternalInterfaceHandler::kRequestClass,
                 [&host](const engine::HostCall& call) -> std::optional<engine::HostMessage> {
                     const std::optional<Kind> kind = requestTypeFromName(call.method);
                     ExternalInterfaceHandler* hub = ExternalInterfaceHandler::current();
                     if (!kind || !hub) return std::nullopt;
                     const std::string text = call.args.empty() ? "" : engine::hostArgText(call.args.front());
                     if (desktopShowsAd(*kind)) {
                         showAd(*hub, host, *kind, text);
                         return std::nullopt;
                     }
                     if (!hub->Awaits(*kind, text)) return std::nullopt;
                     if (std::optional<std::string> status = desktopStatusFor(*kind, text))
                         return receiverMessage(std::move(*status));
                     return std::nullopt;
                 });
}

}  // namespace game
