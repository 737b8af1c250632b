/*
 * The interval starts at 0, which lets the first paced ad through; each allowed one restarts the
 * clock.
 */
#include "game/platform/ads_handler.h"

namespace game {

bool AdsHandler::IsAdsDisplayAllowed(eEXTERNAL_REQ_TYPE eExtRequestType, double now) {
    if (eExtRequestType != eEXTERNAL_REQ_TYPE::Show_FullScreen_Ads) return true;
    if (now - mfPrevAdsShownTime < _fAdsDisplayInterval) return false;
    _fAdsDisplayInterval = 30;
    mfPrevAdsShownTime = now;
    return true;
}

}  // namespace game
