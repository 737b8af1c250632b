/*
 * Stands in for the host services on a desktop. The responder installed on the host turns an
 * awaited request into a message naming its kind, text and status; the hub's message handler
 * passes that to deliverDesktopAnswer, which gives the status to Receiver. Whether the request is
 * still waiting is checked twice, when it is made and when the answer arrives, because another may
 * replace it in between. The table in desktopStatusFor also serves the hub directly when there is
 * no host bridge.
 */
#include "game/platform/external_request_desktop.h"

#include <cstdlib>
#include <cstring>

#include "engine/host/host_desktop.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/platform/external_interface_handler.h"

namespace game {

using Kind = eEXTERNAL_REQ_TYPE;

// The variable is read at each call, and only the exact value "1" turns the simulation on.
bool desktopStoreSimulated() {
    const char* simulate = std::getenv(kSimulateStoreVariable);
    return simulate && std::strcmp(simulate, "1") == 0;
}

std::optional<std::string> desktopStatusFor(eEXTERNAL_REQ_TYPE kind, const std::string& text) {
    // The desktop has no store: a purchase is refused (coins are never free), unless a store is simulated.
    const bool store = desktopStoreSimulated();
    switch (kind) {
        case Kind::InAppConsumable: return store ? "InApp_Consumable_true" : "InApp_Consumable_false";
        case Kind::InAppNonConsumable: return store ? "InApp_NonConsumable_true" : "InApp_NonConsumable_false";
        case Kind::Show_Video_Ads: return "VideoAds_true";
        case Kind::Send_Score:
        case Kind::Send_Achievement:
        case Kind::Show_Score:
        case Kind::Show_Achievement:
        case Kind::SignIn:
        // Scores and achievements share the sign-in status, but Receiver's sign-in row takes only
        // SignIn and SignOut, so the signed-in flag does not change for them.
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
        // No status means no answer: a call-back given with one of these kinds stays registered
        // until another replaces it.
        case Kind::InitExternalSDK: return std::nullopt;
        default: return "true";
    }
}

bool desktopStatusHasOwnAnswer(eEXTERNAL_REQ_TYPE kind) {
    // The empty text is enough here: only the microphone status depends on the text, and neither
    // of its answers is the plain "true". Kinds with no answer count as having their own.
    const std::optional<std::string> status = desktopStatusFor(kind, "");
    return !status || *status != "true";
}

bool desktopAsksForAd(eEXTERNAL_REQ_TYPE kind) {
    return kind == Kind::Show_FullScreen_Ads || kind == Kind::Show_DirectFullScreen_Ads || kind == Kind::Show_Video_Ads;
}

namespace {
// The answer comes in a later frame: it names the request it answers, so that a request made meanwhile (which
// takes over the waiting call-back) does not receive it.
engine::HostMessage answerMessage(Kind kind, const std::string& text, const std::string& status) {
    return {ExternalInterfaceHandler::kObjectName, kDesktopAnswerMethod,
            std::string(requestName(kind)) + "\n" + text + "\n" + status};
}
}  // namespace

bool deliverDesktopAnswer(ExternalInterfaceHandler& hub, const std::string& message) {
    const std::size_t a = message.find('\n');
    // The test keeps a missing first separator from being searched past: npos plus one wraps to 0
    // and would start again at the beginning.
    const std::size_t b = a == std::string::npos ? a : message.find('\n', a + 1);
    if (b == std::string::npos) return false;
    const std::optional<Kind> kind = requestTypeFromName(message.substr(0, a));
    // The text is what lies between the two separators and may be empty, but it must hold no line
    // break itself. For kind MicStatus and text "1", the remainder passed on is "MicStatus_true".
    const std::string text = message.substr(a + 1, b - a - 1);
    // Drops a late answer, so a request that has since taken the slot does not receive another's
    // result.
    if (!kind || !hub.Awaits(*kind, text)) return false;
    hub.Receiver(message.substr(b + 1));
    return true;
}

void installDesktopAnswers(engine::HostDesktop& host) {
    // The lambda captures nothing and looks up the current hub at each call, so it holds no
    // pointer to a hub that has gone with its scene.
    host.respond(ExternalInterfaceHandler::kRequestClass,
                 [](const engine::HostCall& call) -> std::optional<engine::HostMessage> {
                     const std::optional<Kind> kind = requestTypeFromName(call.method);
                     ExternalInterfaceHandler* hub = ExternalInterfaceHandler::current();
                     if (!kind || !hub) return std::nullopt;
                     // Only the first argument is read, matching SendToHost, which passes the text
                     // as its single argument.
                     const std::string text = call.args.empty() ? "" : engine::hostArgText(call.args.front());
                     // A desktop has no exit prompt of its own: leaving the game (the back key on the main
                     // menu) closes it.
                     if (*kind == Kind::ApplicationQuit && hub->context().runtime) hub->context().runtime->requestQuit();
                     if (desktopAsksForAd(*kind))
                         engine::logLine(std::string("ad: ") + call.method + (text.empty() ? "" : " " + text) +
                                         ": no ad service on this desktop; nothing shown");
                     // Quitting and ad logging above happen whether or not a result is awaited;
                     // from here on, a request without a waiting call-back gets no message.
                     if (!hub->Awaits(*kind, text)) return std::nullopt;
                     if (std::optional<std::string> status = desktopStatusFor(*kind, text))
                         return answerMessage(*kind, text, *status);
                     return std::nullopt;
                 });
}

}  // namespace game
