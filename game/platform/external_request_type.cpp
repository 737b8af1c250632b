/*
 * Keeps the text names of the enumerations shared with the host and turns text from outside back
 * into values. The name tables are read by position, so a table's order must follow its
 * enumeration's numbers. Name lookup in both directions goes through the same request table, so
 * the two stay in step. Unknown names, unlisted values and malformed numbers come back as an empty
 * result, not as an error.
 */
#include "game/platform/external_request_type.h"

#include <charconv>

namespace game {

namespace {
// Entry i names the value i, so "InAppConsumable" at index 2 belongs to the kind numbered 2. A new
// kind needs its name at the same position and a larger kExternalRequestTypeCount: a surplus name
// does not compile, but a lacking one leaves a null pointer that requestTypeFromName would compare
// against.
constexpr const char* kRequestNames[kExternalRequestTypeCount] = {
    "Initialize",           "GetInAppData",          "InAppConsumable",
    "InAppNonConsumable",   "InAppNonConsumableRestore", "Show_Banner_Top_Ads",
    "Show_Banner_Bottom_Ads", "Show_FullScreen_Ads", "Show_DirectFullScreen_Ads",
    "Hide_Banner_Ads",      "Show_Video_Ads",        "Send_Score",
    "Send_Achievement",     "Send_Flurry",           "Show_Score",
    "Show_Achievement",     "RateApplication",       "DirectRateApplication",
    "ShowPopup",            "LikeOnFacebook",        "FollowOnTwitter",
    "ShareApp",             "MoreGames",             "ApplicationQuit",
    "ShareScreen",          "StartLoadingScreen",    "StopLoadingScreen",
    "GoogleAnalyticsScreen", "GoogleAnalyticsEvent", "ShareScore",
    "sendLiveTileNotify",   "SignIn",                "SignOut",
    "ShowOfferWall",        "MicStatus",             "AlphonsoLink",
    "InitExternalSDK",
};
// By value 0..6.
constexpr const char* kBuildNames[] = {"FreeWithAlphonso", "Premium", "Custom", "CustomWithQuit",
                                       "CustomWithIAP", "FreeWithOutIAP", "Free"};
constexpr const char* kBackgroundNames[] = {"Activate", "Deactivate"};
constexpr const char* kAlphonsoNames[] = {"Without_Alphonso", "With_Alphonso"};
constexpr const char* kNotificationNames[] = {"Inexact", "Exact", "ExactAndAllowWhileIdle"};
}  // namespace

// The argument's type picks the overload and its value is ignored, so any value of the enumeration
// yields the whole table.
std::span<const char* const> enumNames(eEXTERNAL_REQ_TYPE) { return kRequestNames; }
std::span<const char* const> enumNames(eEXTERNAL_Build_Type) { return kBuildNames; }
std::span<const char* const> enumNames(eEXTERNAL_BackGround_FullAds) { return kBackgroundNames; }
std::span<const char* const> enumNames(eEXTERNAL_ALPHONSO_Type) { return kAlphonsoNames; }
std::span<const char* const> enumNames(NotificationExecuteMode) { return kNotificationNames; }

const char* requestName(eEXTERNAL_REQ_TYPE kind) {
    const int i = static_cast<int>(kind);
    // A number cast to the enumeration can lie outside the list, hence the check before indexing:
    // -1 and 37 both give "".
    return i >= 0 && i < kExternalRequestTypeCount ? kRequestNames[i] : "";
}

std::optional<eEXTERNAL_REQ_TYPE> requestTypeFromName(std::string_view name) {
    // A linear, case-sensitive search: "signin" does not find "SignIn".
    for (int i = 0; i < kExternalRequestTypeCount; ++i)
        if (name == kRequestNames[i]) return static_cast<eEXTERNAL_REQ_TYPE>(i);
    return std::nullopt;
}

std::optional<int> parseExternalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '+') {  // from_chars takes '-' but not '+'
        digits.remove_prefix(1);
        // Without this check "+-5" would pass, since from_chars would accept the "-5" left after
        // the plus is removed.
        if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "12a" parses 12 but stops at 'a' and is refused. 2147483648 is refused through ec, as it
    // does not fit a 32-bit int.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace game
