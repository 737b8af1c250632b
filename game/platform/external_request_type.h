#pragma once
// The request hub's enumerations: what the game asks of the host platform, the build variant the host reports,
// background interstitials, the listening service and notification timing. Values are fixed: the host knows
// them by number.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

/// Every service request the game can make.
enum class eEXTERNAL_REQ_TYPE : std::int32_t {
    Initialize = 0,
    GetInAppData = 1,
    InAppConsumable = 2,
    InAppNonConsumable = 3,
    InAppNonConsumableRestore = 4,
    Show_Banner_Top_Ads = 5,
    Show_Banner_Bottom_Ads = 6,
    Show_FullScreen_Ads = 7,
    Show_DirectFullScreen_Ads = 8,
    Hide_Banner_Ads = 9,
    Show_Video_Ads = 10,
    Send_Score = 11,
    Send_Achievement = 12,
    Send_Flurry = 13,
    Show_Score = 14,
    Show_Achievement = 15,
    RateApplication = 16,
    DirectRateApplication = 17,
    ShowPopup = 18,
    LikeOnFacebook = 19,
    FollowOnTwitter = 20,
    ShareApp = 21,
    MoreGames = 22,
    ApplicationQuit = 23,
    ShareScreen = 24,
    StartLoadingScreen = 25,
    StopLoadingScreen = 26,
    GoogleAnalyticsScreen = 27,
    GoogleAnalyticsEvent = 28,
    ShareScore = 29,
    sendLiveTileNotify = 30,
    SignIn = 31,
    SignOut = 32,
    ShowOfferWall = 33,
    MicStatus = 34,
    AlphonsoLink = 35,
    InitExternalSDK = 36,
};
inline constexpr int kExternalRequestTypeCount = 37;
std::span<const char* const> enumNames(eEXTERNAL_REQ_TYPE);
/// The kind's name ("InAppConsumable"); "" for a value outside the list.
const char* requestName(eEXTERNAL_REQ_TYPE kind);
/// The kind with that exact name, or nothing.
std::optional<eEXTERNAL_REQ_TYPE> requestTypeFromName(std::string_view name);

/// The build variant, set by the host (starts as FreeWithAlphonso).
enum class eEXTERNAL_Build_Type : std::int32_t {
    Free = 6,
    Premium = 1,
    Custom = 2,
    CustomWithQuit = 3,
    CustomWithIAP = 4,
    FreeWithOutIAP = 5,
    FreeWithAlphonso = 0,
};
std::span<const char* const> enumNames(eEXTERNAL_Build_Type);

/// Whether interstitials may open in the background (off while the in-play HUD is up).
enum class eEXTERNAL_BackGround_FullAds : std::int32_t { Activate = 0, Deactivate = 1 };
std::span<const char* const> enumNames(eEXTERNAL_BackGround_FullAds);

/// Whether the build carries the listening service.
enum class eEXTERNAL_ALPHONSO_Type : std::int32_t { Without_Alphonso = 0, With_Alphonso = 1 };
std::span<const char* const> enumNames(eEXTERNAL_ALPHONSO_Type);

/// How exactly a local notification keeps its time.
enum class NotificationExecuteMode : std::int32_t { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };
std::span<const char* const> enumNames(NotificationExecuteMode);

/// A whole decimal number (optional sign, digits only, within int range), or nothing.
std::optional<int> parseExternalInt(std::string_view text);

}  // namespace game
