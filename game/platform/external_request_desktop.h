#pragma once
// How a platform without host services answers the hub's requests: every request whose result is awaited gets a
// simulated success. There is no ad service: an ad request is answered (a rewarded video as watched) and logged,
// and nothing covers the screen.
#include <optional>
#include <string>

#include "game/platform/external_request_type.h"

namespace engine {
class HostDesktop;
}

namespace game {

/// Development: STREET_CRICKET_SIMULATE_STORE=1 makes the desktop act as a store that grants every purchase.
inline constexpr const char* kSimulateStoreVariable = "STREET_CRICKET_SIMULATE_STORE";
bool desktopStoreSimulated();

/// The status answered to an awaited request of this kind and text: "InApp_Consumable_false" and
/// "InApp_NonConsumable_false" (no store; "_true" where one is simulated), "VideoAds_true", "GoogleSignIn_true" (scores, achievements, sign-in and -out),
/// "OfferWall_true_20", "MicStatus_true" for text "1" else "MicStatus_false", "AlphonsoLink_true", and "true" for
/// the rest; nothing for kinds that never answer (initialisation, interstitials, the rate prompt, the loading
/// overlay, SDK start-up).
std::optional<std::string> desktopStatusFor(eEXTERNAL_REQ_TYPE kind, const std::string& text);

/// Whether the kind has a status of its own (not the plain "true" given to every other awaited kind).
bool desktopStatusHasOwnAnswer(eEXTERNAL_REQ_TYPE kind);

/// Whether the request asks for an ad (an interstitial or a rewarded video).
bool desktopAsksForAd(eEXTERNAL_REQ_TYPE kind);

class ExternalInterfaceHandler;

/// The hub's method that takes the desktop's answers ("<kind>\n<text>\n<status>").
inline constexpr const char* kDesktopAnswerMethod = "DesktopAnswer";

/// Makes the desktop host answer the hub's requests like this, through its message path.
void installDesktopAnswers(engine::HostDesktop& host);
/// Hands the answer to the hub's Receiver only while the request it answers still waits; true when it did.
bool deliverDesktopAnswer(ExternalInterfaceHandler& hub, const std::string& message);

}  // namespace game
