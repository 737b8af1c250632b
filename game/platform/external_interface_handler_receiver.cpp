// The hub's incoming side: status strings from the host, the settings it sends by name, and the calls that do
// nothing on a platform without those services.
#include <vector>

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/external_interface_session.h"

namespace game {

using Kind = eEXTERNAL_REQ_TYPE;

namespace {
// "a_b__c" gives "a", "b", "", "c"; an empty status gives one empty part.
std::vector<std::string> splitStatus(const std::string& status) {
    // Starting with one empty part means the result is never empty, so Receiver can take the front
    // without a check. Each underscore adds one part, and a trailing one leaves an empty part at
    // the end.
    std::vector<std::string> parts(1);
    for (char c : status) {
        if (c == '_')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}
}  // namespace

// Picks a row by the first part of the status and the kind that was waiting, and both must fit.
// The row extracts the result, calls the call-back and, for purchases, offers, videos and
// restores, sends an analytics event afterwards. A status that fits no row is passed on whole.
void ExternalInterfaceHandler::Receiver(const std::string& status) {
    if (!OnCallBack) {
        engine::logLine("external: a result came with no request waiting for it; dropped");
        return;
    }
    const std::vector<std::string> parts = splitStatus(status);
    // Parts the host left out read as empty, which no row takes as a success.
    auto part = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    const std::string& p0 = parts.front();
    // Kind and text are copied because a call-back that sends a new request overwrites both
    // members, while the lines after the call still need the old values.
    const Kind kind = mePrevRequestedType;
    const std::string text = mPrevRequestedData;
    // Taken out before it is called: a result is delivered once, and the call-back may register a new one.
    ReceivedCallBack callBack = std::move(OnCallBack);
    // A moved-from std::function is not guaranteed to be empty, and the test for a waiting request
    // depends on it being so.
    OnCallBack = nullptr;

    if (p0 == "Restore" && (kind == Kind::InAppNonConsumable || kind == Kind::InAppNonConsumableRestore)) {
        // The one row that may call more than once: "Restore_a_b" calls for "a" and for "b", each
        // as InAppNonConsumable with "true", even if a restore was requested. Empty parts are
        // skipped, so a bare "Restore" makes no call but still sends the event.
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (!parts[i].empty()) callBack(Kind::InAppNonConsumable, parts[i], "true");
        SendRequest(Kind::GoogleAnalyticsEvent, "Conversion_InApp_RestoreCompleted");
    } else if (p0 == "GoogleSignIn" && (kind == Kind::SignIn || kind == Kind::SignOut)) {
        callBack(kind, text, part(1));
        // A successful sign-in sets the flag and a successful sign-out clears it; a failure leaves
        // it alone. The call-back has run by then and saw the old value.
        if (part(1) == "true") mIsUserSignedIn = kind == Kind::SignIn;
    } else if (p0 == "OfferWall" && kind == Kind::ShowOfferWall) {
        // "OfferWall_true_20" gives the call-back "true_20". The event counts as a success only
        // with "true" and an amount that is neither empty nor "0", so "OfferWall_true_0" is logged
        // as failed.
        callBack(kind, text, part(1) + "_" + part(2));
        const bool rewarded = part(1) == "true" && !part(2).empty() && part(2) != "0";
        SendRequest(Kind::GoogleAnalyticsEvent, "Conversion_OfferWall " + text + (rewarded ? "_Success" : "_Failed"));
    } else if (p0 == "InApp" && (kind == Kind::InAppConsumable || kind == Kind::InAppNonConsumable)) {
        // The result is the third part: "InApp_Consumable_true" gives "true". The middle part is
        // not compared with the waiting kind.
        callBack(kind, text, part(2));
        const std::string event =
            kind == Kind::InAppConsumable ? "Conversion_InAppConsumable  " : "Conversion_InAppNonConsumable  ";
        SendRequest(Kind::GoogleAnalyticsEvent, event + text + (part(2) == "true" ? "_Success" : "_Failed"));
    } else if (p0 == "VideoAds" && kind == Kind::Show_Video_Ads) {
        callBack(kind, text, part(1));
        SendRequest(Kind::GoogleAnalyticsEvent,
                    "Conversion_VideoAds " + text + (part(1) == "true" ? "_Success" : "_Failed"));
    } else if (p0 == "MicStatus" && kind == Kind::MicStatus) {
        // Updated before the call, so a call-back that asks IsMicOn gets the new state.
        mIsMicOn = part(1) == "true";
        callBack(kind, text, part(1));
    } else {
        // Plain answers such as "true" end here, and so does "GoogleSignIn_true" for a score
        // request, whose call-back receives that full string.
        callBack(kind, text, status);
    }
}

void ExternalInterfaceHandler::SetExternalPreferences(const std::string& pStr) {
    const std::optional<int> build = parseExternalInt(pStr);
    // The range is checked before the cast, so only 0 to 6 become a build type; "7" or unreadable
    // text is logged and the previous type stays.
    if (!build || *build < 0 || *build > 6) {
        engine::logLine(".....Received wrong format for Build Type.......");
        return;
    }
    meBuildType = static_cast<eEXTERNAL_Build_Type>(*build);
    engine::logLine(".....Received Build Number " + pStr + ".......");
}

void ExternalInterfaceHandler::SetDefaultCurrency(const std::string& pStr) {
    // The number is not limited to a range here; text that does not parse keeps the earlier value.
    if (const std::optional<int> value = parseExternalInt(pStr))
        mDefaultCurrencyValue = *value;
    else
        engine::logLine(".....Received wrong format for default Currency.......");
}

void ExternalInterfaceHandler::SetMainActivityClassName(const std::string& pStr) {
    // Stored in the session, so the name survives the hub being made again in the next scene.
    Session().mstrMainActivityClassName = pStr;
}

// Only the exact text "true" switches it on; "1" or "True" switches it off.
void ExternalInterfaceHandler::SetMicStatus(const std::string& pStatus) { mIsMicOn = pStatus == "true"; }

void ExternalInterfaceHandler::ScreenShotPath(const std::string& pPath) { mstrScreenshotPath = pPath; }

void ExternalInterfaceHandler::SetAlphansoStates(const std::string&) {}

void ExternalInterfaceHandler::SetExternalBackGroundAds(eEXTERNAL_BackGround_FullAds value) {
    meBackGroundFullAds = value;
    // Any non-zero value takes the second name, which keeps the index within the first two
    // entries.
    engine::logLine(std::string("Background Ads Status : ") + enumNames(value)[static_cast<int>(value) ? 1 : 0]);
}

void ExternalInterfaceHandler::CaptureScreenShot() {
    // The capture is requested with a call-back that ignores the image; without a renderer nothing
    // happens.
    if (engine::Renderer* renderer = engine::Renderer::find(context())) renderer->requestCapture([](const engine::Image&) {});
}

void ExternalInterfaceHandler::SendNotification(int, double, const std::string&, const std::string&, engine::Color, bool,
                                                bool, bool, const std::string&, NotificationExecuteMode) {}

void ExternalInterfaceHandler::SendRepeatingNotification(int, double, double, const std::string&, const std::string&,
                                                         engine::Color, bool, bool, bool, const std::string&) {}

void ExternalInterfaceHandler::CancelNotification(int) {}

void ExternalInterfaceHandler::CancelAllNotification() {}

}  // namespace game
