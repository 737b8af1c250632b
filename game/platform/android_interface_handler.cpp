/*
 * Translates the game's requests into static Java calls. SendRequest() registers the callback,
 * then its switch reads the text, applies any holding back, sends an analytics event where one
 * belongs and ends in CallBridge(). The parsers above it turn texts such as "2_100" into typed
 * arguments and refuse what they cannot read, so a bad text stops before Java is called.
 * Notifications take a separate route through CallNotifications(), and a screenshot comes back
 * into SendRequest() as a ShareScreen once the picture has been handled.
 */
#include "game/platform/android_interface_handler.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "game/platform/ads_handler.h"
#include "game/platform/loading_overlay.h"

namespace game {

ENGINE_COMPONENT(AndroidInterfaceHandler);

using Kind = eEXTERNAL_REQ_TYPE;

namespace {
// The result has at least one part, even for an empty text, so callers may use parts[0] and back()
// unchecked. Empty parts are kept: "1_" gives "1" and "".
std::vector<std::string> splitAt(const std::string& text, char sep) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::optional<float> parseFloat(const std::string& text) {
    // strtof skips leading white space by itself, so a text that starts with it has to be refused
    // here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be used up and the value finite: "100.01" reads, while "100.01x", "inf"
    // and a number too large for a float do not.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::int64_t milliseconds(double seconds) {
    // Negative, infinite and NaN delays all become 0, which means at once; 5 s becomes 5000.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double ms = seconds * 1000.0;
    // The cap sits just under the largest 64-bit integer, because rounding a bigger value into
    // that type has no defined result.
    return ms >= 9.2e18 ? INT64_MAX : static_cast<std::int64_t>(std::llround(ms));
}
}  // namespace

std::optional<AndroidInterfaceHandler::BoardScore> AndroidInterfaceHandler::ParseBoardScore(const std::string& text) {
    const std::vector<std::string> parts = splitAt(text, '_');
    if (parts.size() > 2) return std::nullopt;
    BoardScore out;
    if (parts.size() == 2) {
        const std::optional<int> board = parseExternalInt(parts[0]);
        if (!board) return std::nullopt;
        out.board = *board;
    }
    const std::string& score = parts.back();
    // The int reading comes first because parseFloat() would accept "100" too and Java would get a
    // float. "2_100" gives board 2 with the int 100; "100.01" gives board 1 with a float.
    if (const std::optional<int> whole = parseExternalInt(score))
        out.score = *whole;
    else if (const std::optional<float> decimal = parseFloat(score))
        out.score = *decimal;
    else
        return std::nullopt;
    return out;
}

std::pair<std::string, std::string> AndroidInterfaceHandler::ParseTitleMessage(const std::string& text) {
    const std::vector<std::string> parts = splitAt(text, '_');
    // An underscore inside the message breaks the pair: "A_B_C" gives the title "A" and the
    // fallback message.
    if (parts.size() == 2) return {parts[0], parts[1]};
    return {parts[0], "Content is missing"};
}

int AndroidInterfaceHandler::NotificationColor(engine::Color c) {
    // The finite check is needed because clamp lets NaN through and lround has no defined result
    // for it; such a channel becomes 0.
    auto byte = [](float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)) : 0; };
    // Red 1 with green and blue 68/255 gives 255 * 65536 + 68 * 256 + 68 = 16729156.
    return byte(c.r) * 65536 + byte(c.g) * 256 + byte(c.b);
}

bool AndroidInterfaceHandler::CallBridge(const std::string& method, std::vector<engine::HostArg> args) {
    engine::HostBridge* host = engine::HostBridge::find(context());
    if (!host) {
        engine::logLine(std::string("host: no host bridge; ") + javaClass + "." + method + " not called");
        return false;
    }
    return host->callStatic(engine::HostCall{javaClass, method, std::move(args), 0, true});
}

// Unlike CallBridge(), a missing host is not logged. withActivity differs by method: setting a
// notification passes the activity, cancelling does not.
bool AndroidInterfaceHandler::CallNotifications(const std::string& method, std::vector<engine::HostArg> args,
                                                bool withActivity) {
    engine::HostBridge* host = engine::HostBridge::find(context());
    if (!host) return false;
    return host->callStatic(engine::HostCall{fullClassName, method, std::move(args), 0, withActivity});
}

void AndroidInterfaceHandler::FullScreenAd(const std::string& text) {
    const std::optional<int> type = parseExternalInt(text);
    if (!type) {
        engine::logLine("Full Ads Request : Type Missing");
        return;
    }
    // Sent only after the type has been read, so a request without one counts no impression.
    GenericAppEvents("AdImpressions", "Interstetial", text);
    CallBridge("showIntrestitial", {*type});
}

bool AndroidInterfaceHandler::SendRequest(eEXTERNAL_REQ_TYPE eRequestType, const std::string& strData,
                                          ReceivedCallBack pCallback) {
    const std::string text = strData;  // copied: it may be the waiting request's own text
    // Done before the switch, so the callback is registered even for a request that is then held
    // back or cannot be read.
    RegisterCallBack(eRequestType, text, pCallback);
    switch (eRequestType) {
        case Kind::Initialize:
            // Several places send Initialize, among them LoadNextLevel() and the diagnostics
            // screen, so a repeat must not start the host services again.
            if (IsInitialized()) {
                LogHeldBack(eRequestType, text, "already initialised");
                break;
            }
            Initialise();
            CallBridge("initialize", {});
            break;
        case Kind::InAppConsumable:
        case Kind::InAppNonConsumable: {
            const bool consumable = eRequestType == Kind::InAppConsumable;
            const std::optional<int> product = parseExternalInt(text);
            if (!product) {
                engine::logLine("InApp Request : product number missing in \"" + text + "\"; nothing bought");
                break;
            }
            // The event carries the product text, for example "InAppConsumable 2", and goes out
            // before the purchase call. An unreadable product has already left the case, so no
            // conversion is recorded for it.
            GenericAppEvents("Conversion_", std::string(consumable ? "InAppConsumable " : "InAppNonConsumable ") + text,
                             "_Requested");
            CallBridge("purchaseItem", {consumable, *product});
            break;
        }
        case Kind::InAppNonConsumableRestore: CallBridge("restorePurchaseItem", {}); break;
        case Kind::Show_Banner_Top_Ads: CallBridge("showBanner", {true}); break;
        case Kind::Show_Banner_Bottom_Ads: CallBridge("showBanner", {false}); break;
        case Kind::Hide_Banner_Ads: CallBridge("hideBanner", {true}); break;
        case Kind::Show_FullScreen_Ads:
            // This check has a side effect: a yes restarts the 30 s interval. Ask it once per
            // request, and only when the ad is about to be sent.
            if (!Ads().IsAdsDisplayAllowed(eRequestType, time().unscaledTime())) {
                LogHeldBack(eRequestType, text, "held back: an ad was shown less than 30 s ago");
                break;
            }
            FullScreenAd(text);
            break;
        // Direct ads neither wait for the pacing nor touch its clock, so the next paced ad is not
        // delayed by one.
        case Kind::Show_DirectFullScreen_Ads: FullScreenAd(text); break;
        case Kind::Show_Video_Ads:
        case Kind::ShowOfferWall: {
            const bool video = eRequestType == Kind::Show_Video_Ads;
            // The event and the call use the same number: "3" gives "VideoAds 3" and the argument
            // 3, and an unreadable text gives 1 in both.
            const std::optional<int> number = parseExternalInt(text);
            GenericAppEvents("Conversion_", std::string(video ? "VideoAds " : "OfferWall ") + (number ? text : "1"),
                             "_Requested");
            CallBridge(video ? "showVideoAds" : "showOfferwall", {number.value_or(1)});
            break;
        }
        case Kind::Send_Score:
        case Kind::ShareScore: {
            const bool share = eRequestType == Kind::ShareScore;
            const std::optional<BoardScore> score = ParseBoardScore(text);
            if (!score) {
                engine::logLine(std::string(share ? "Share" : "Score") + " Request : no score in \"" + text +
                                "\"; nothing sent");
                break;
            }
            CallBridge(share ? "shareScore" : "submitScore", {score->board, score->score});
            break;
        }
        case Kind::Send_Achievement: {
            const std::vector<std::string> parts = splitAt(text, '_');
            const std::optional<int> number = parseExternalInt(parts[0]);
            const std::optional<int> steps = parts.size() == 2 ? parseExternalInt(parts[1]) : std::nullopt;
            // "1_80" adds 80 steps to achievement 1, and "1" alone unlocks it. Steps that are
            // present but unreadable refuse the whole request, since falling back to the plain
            // form would unlock the achievement outright.
            if (!number || parts.size() > 2 || (parts.size() == 2 && !steps)) {
                engine::logLine("Achievement Request : no achievement number in \"" + text + "\"; nothing sent");
                break;
            }
            if (steps)
                CallBridge("incrementAchievement", {*number, *steps});
            else
                CallBridge("unlockAchievement", {*number});
            break;
        }
        case Kind::Send_Flurry: CallBridge("submitFlurryEvent", {text}); break;
        case Kind::Show_Score: CallBridge("showLeaderBoards", {}); break;
        case Kind::Show_Achievement: CallBridge("showAchievements", {}); break;
        case Kind::RateApplication:
            // Only this request asks whether the prompt is due. DirectRateApplication goes
            // straight through, and the bool passed to rateApp tells Java which of the two it was.
            if (!RatePromptDue()) {
                LogHeldBack(eRequestType, text, "held back: the rate prompt is not due");
                break;
            }
            engine::logLine("Rate App Called");
            CallBridge("rateApp", {false});
            break;
        case Kind::DirectRateApplication: CallBridge("rateApp", {true}); break;
        case Kind::ShowPopup: {
            auto [title, message] = ParseTitleMessage(text);
            CallBridge("showPopUp", {title, message});
            break;
        }
        case Kind::LikeOnFacebook: CallBridge("like", {}); break;
        case Kind::FollowOnTwitter: CallBridge("follow", {}); break;
        case Kind::ShareApp: CallBridge("shareGame", {}); break;
        case Kind::MoreGames: CallBridge("moreGames", {}); break;
        case Kind::ApplicationQuit: CallBridge("showExitPopUp", {}); break;
        case Kind::ShareScreen: CallBridge("shareScreen", {}); break;
        // The loading overlay is handled inside the game, so these two requests make no bridge
        // call.
        case Kind::StartLoadingScreen: Loading().Show(); break;
        case Kind::StopLoadingScreen: Loading().Hide(); break;
        case Kind::GoogleAnalyticsScreen: CallBridge("analyticsScreen", {text}); break;
        case Kind::GoogleAnalyticsEvent: CallBridge("analyticsEvent", {text}); break;
        case Kind::SignIn: CallBridge("gameServicesLogin", {}); break;
        case Kind::SignOut: CallBridge("gameServicesLogout", {}); break;
        case Kind::MicStatus: CallBridge("micStatus", {text == "1"}); break;
        case Kind::AlphonsoLink: CallBridge("AlphonsoLinkShare", {}); break;
        // Nothing is called for these kinds; they have only gone through RegisterCallBack() above.
        case Kind::GetInAppData:
        case Kind::sendLiveTileNotify:
        case Kind::InitExternalSDK: break;
    }
    // True for every request, including those held back, unreadable or not delivered by the
    // bridge, so callers cannot take it as proof that Java was called.
    return true;
}

void AndroidInterfaceHandler::SendNotification(int id, double delay, const std::string& title,
                                               const std::string& message, engine::Color bgColor, bool sound,
                                               bool vibrate, bool lights, const std::string&,
                                               NotificationExecuteMode executeMode) {
    // Java receives these by position, so their order and types must match its method. The message
    // goes in twice, the switches travel as 0 or 1, and the icon names are fixed: the last string
    // parameter is ignored.
    CallNotifications("SetNotification",
                      {id, milliseconds(delay), title, message, message, int(sound), int(vibrate), int(lights),
                       std::string("app_icon_l"), std::string("app_icon_s"), NotificationColor(bgColor),
                       static_cast<int>(executeMode), MainActivityClassName()},
                      true);
}

void AndroidInterfaceHandler::SendRepeatingNotification(int id, double delay, double timeout,
                                                        const std::string& title, const std::string& message,
                                                        engine::Color bgColor, bool sound, bool vibrate, bool lights,
                                                        const std::string&) {
    // The order differs from SetNotification: the repeat time, also in milliseconds, follows the
    // two messages, and there is no execute mode.
    CallNotifications("SetRepeatingNotification",
                      {id, milliseconds(delay), title, message, message, milliseconds(timeout), int(sound),
                       int(vibrate), int(lights), std::string("app_icon_l"), std::string("app_icon_s"),
                       NotificationColor(bgColor), MainActivityClassName()},
                      true);
}

void AndroidInterfaceHandler::CaptureScreenShot() {
    engine::Renderer* renderer = engine::Renderer::find(context());
    if (!renderer) {
        engine::logLine("screenshot: no renderer; nothing shared");
        return;
    }
    // The picture arrives later through the callback, when this component may be gone; the Ref
    // then yields null and the picture is dropped.
    engine::Ref<AndroidInterfaceHandler> self = this;
    renderer->requestCapture([self](const engine::Image& image) {
        if (AndroidInterfaceHandler* me = self.get()) me->SaveAndShareScreenShot(image);
    });
}

void AndroidInterfaceHandler::SaveAndShareScreenShot(const engine::Image& image) {
    engine::logLine("screenshot: " + mstrScreenshotPath);
    if (mstrScreenshotPath.empty() || image.empty()) {
        engine::logLine("screenshot: no picture or no path from the host; nothing shared");
        return;
    }
    // The PNG has no alpha: the screen is opaque, and the share sheet shows it as it was.
    engine::Image rgb = image;
    // Pixels are four bytes each with alpha last, so the loop touches bytes 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgb.pixels.size(); i += 4) rgb.pixels[i] = 255;
    // Library calls do not clear errno on success, so an old EACCES could make another kind of
    // write failure look like a refusal.
    errno = 0;
    if (!engine::writePng(mstrScreenshotPath, rgb)) {
        // Read before logLine(), which may itself change errno.
        const bool refused = errno == EACCES || errno == EPERM;
        engine::logLine("screenshot: could not write " + mstrScreenshotPath + (refused ? " (no permission)" : ""));
        if (!refused) return;
    }
    engine::Ref<AndroidInterfaceHandler> self = this;
    invoke(0.2, [self] {
        if (AndroidInterfaceHandler* me = self.get()) me->SendRequest(Kind::ShareScreen);
    });
}

void AndroidInterfaceHandler::CancelNotification(int id) { CallNotifications("CancelNotification", {id}, false); }

}  // namespace game
