#pragma once
// Pacing of full-screen ads: a paced interstitial needs 30 s of real time (paused time included) since the last
// one shown; the first of a run is always allowed. Direct interstitials and every other request pass.
#include "game/platform/external_request_type.h"

namespace game {

/// The pacing modes; only pacing by time exists.
enum class eADS_DISPLAY_INTERVAL_TYPE : std::int32_t { TimeDelay = 0, Counter = 1 };

class AdsHandler {
public:
    double _fAdsDisplayInterval = 0;  ///< seconds needed since the last paced ad (30 after the first)
    double mfPrevAdsShownTime = 0;    ///< real time since app start of the last paced ad

    /// Whether the request may go out at real time `now` (seconds since app start); an allowed paced ad is
    /// counted as shown.
    bool IsAdsDisplayAllowed(eEXTERNAL_REQ_TYPE eExtRequestType, double now);
};

}  // namespace game
