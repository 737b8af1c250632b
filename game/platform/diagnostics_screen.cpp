/*
 * Draws a full-screen panel of buttons for trying the platform requests by hand. awake() builds
 * one list of entries, and everything else works from it: lateUpdate() refreshes the live labels,
 * lays the entries out, handles Escape and clicks, then draws. An entry without an action is a
 * plain caption. Some requests carry a callback that writes the answer to the log. Close()
 * destroys the object, and onDestroy() then tells whoever opened the screen.
 */
#include "game/platform/diagnostics_screen.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_ui.h"
#include "game/gui/gui_click_sound.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/pop_up_instance.h"

namespace game {

ENGINE_COMPONENT(Test);

using Kind = eEXTERNAL_REQ_TYPE;

Test* Test::Open(engine::Scene& scene, std::function<void()> onClosed) {
    // The callback is attached after the pop-up is made, so awake() must not rely on it. If no
    // pop-up could be made, the result is null and onClosed does not run.
    Test* test = instantiatePopUp<Test>(scene, kTemplate);
    if (test) test->mOnClosed = std::move(onClosed);
    return test;
}

void Test::fields(engine::Fields& f) {
    f("width", width);
    f("height", height);
    f("isGamePlay", isGamePlay);
}

void Test::LogResult(const std::string& prefix, const std::string& result) { engine::logLine(prefix + result); }

void Test::awake() {
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(*this);
    // On Android a hub that is already initialised holds this back, so opening the screen during
    // play does not start the services twice.
    hub.SendRequest(Kind::Initialize);
    hub.SetAlphonsoType(eEXTERNAL_ALPHONSO_Type::With_Alphonso);
    engine::logLine(hub.AlphonsoType() == eEXTERNAL_ALPHONSO_Type::With_Alphonso ? "With Alphonso" : "Without Alphonso");
    Build();
}

void Test::Build() {
    // Returns the action instead of sending at once. Kind, text and callback are copied into it,
    // and the hub is looked up at the press.
    auto send = [this](Kind kind, std::string text = "", ReceivedCallBack callBack = {}) {
        return [this, kind, text, callBack] { ExternalInterfaceHandler::Instance(*this).SendRequest(kind, text, callBack); };
    };
    // Captures the prefix but not the screen, so an answer that arrives after the screen has
    // closed can still be logged.
    auto logging = [](std::string prefix) -> ReceivedCallBack {
        return [prefix](Kind, const std::string&, const std::string& result) { LogResult(prefix, result); };
    };
    const ReceivedCallBack purchase = logging("InAppPurchase().....Data Received...");
    auto label = [](std::string text) { return Entry{std::move(text), {}, {}}; };
    mEntries = {
        label("Consumable Purchase"),
        {"1", send(Kind::InAppConsumable, "1", purchase), {}},
        {"2", send(Kind::InAppConsumable, "2", purchase), {}},
        label("NonConsumable Purchase"),
        {"1", send(Kind::InAppNonConsumable, "1", purchase), {}},
        {"2", send(Kind::InAppNonConsumable, "2", purchase), {}},
        {"Submit Score _ int",
         [this] {
             // One whole and one decimal score, so that both number types reach the host.
             auto& hub = ExternalInterfaceHandler::Instance(*this);
             hub.SendRequest(Kind::Send_Score, "100");
             hub.SendRequest(Kind::Send_Score, "100.01");
         },
         {}},
        {"Submit Score with LB", send(Kind::Send_Score, "2_100"), {}},
        {"Submit Achievement", send(Kind::Send_Achievement, "1_80"), {}},
        {"Submit Achievement_100%", send(Kind::Send_Achievement, "1"), {}},
        {"Submit Flurry", send(Kind::Send_Flurry, "ssss"), {}},
        {"FullAds", send(Kind::Show_FullScreen_Ads, "1"), {}},
        {"TopBannerAds", send(Kind::Show_Banner_Top_Ads), {}},
        {"BottomBannerAds", send(Kind::Show_Banner_Bottom_Ads), {}},
        {"HideBannerAds", send(Kind::Hide_Banner_Ads), {}},
        {"Show PopUp", send(Kind::ShowPopup, "Test_Displayed"), {}},
        {"Show Score", send(Kind::Show_Score), {}},
        {"Show Achievent", send(Kind::Show_Achievement), {}},
        {"Like On FaceBook", send(Kind::LikeOnFacebook), {}},
        {"Follow Twitter", send(Kind::FollowOnTwitter), {}},
        {"MoreGames", send(Kind::MoreGames), {}},
        {"Application Quit", send(Kind::ApplicationQuit), {}},
        {"Rate Application", send(Kind::RateApplication), {}},
        {"Submit Score _ float", send(Kind::Send_Score, "100.05"), {}},
        {"Loading Screen", send(Kind::GetInAppData, "", logging("GetInAppData()....Data Received_")), {}},
        {"Share Screen", [this] { ExternalInterfaceHandler::Instance(*this).CaptureScreenShot(); }, {}},
        {"Show Notification",
         [this] {
             ExternalInterfaceHandler::Instance(*this).SendNotification(
                 1, 5, "Test 5 Sec", "Working Fine", engine::Color{1.f, 68 / 255.f, 68 / 255.f, 1.f}, true, true,
                 true, "", NotificationExecuteMode::Inexact);
         },
         {}},
        {"Show Video Ads", send(Kind::Show_Video_Ads, "", logging("ShowVideoAds().....Data Received...")), {}},
        {"Open AlphonsoLink", send(Kind::AlphonsoLink), {}},
        {"Show offerWall", send(Kind::ShowOfferWall, "", logging("ShowOfferWall().....Data Received...")), {}},
        label("Background Ads State : "),
        {"ToggleGameState",
         [this] {
             auto& hub = ExternalInterfaceHandler::Instance(*this);
             hub.SetExternalBackGroundAds(hub.ExternalBackGroundAds() == eEXTERNAL_BackGround_FullAds::Activate
                                              ? eEXTERNAL_BackGround_FullAds::Deactivate
                                              : eEXTERNAL_BackGround_FullAds::Activate);
         },
         {}},
        label("Coins : "),
        {"Close", [this] { Close(); }, {}},
    };
}

void Test::Layout() {
    const engine::Screen& s = context().screen;
    // The smaller ratio keeps the 735 by 550 layout inside the screen both ways: 1470 by 550 gives
    // scale 1, not 2.
    const float scale = std::min(s.width / 735.f, s.height / 550.f);
    const float w = width * scale, h = height * scale, gap = 4 * scale;
    const float top = s.height - gap;
    float x = gap, y = top;
    for (Entry& e : mEntries) {
        // y is the top edge of the next entry. With a height of 30 at scale 1 on a screen 550
        // high, tops start at 546 and step down by 34, so 16 entries fill a column.
        if (y - h < 0) {  // the column is full: the next one starts at the top
            x += w + gap;
            y = top;
        }
        e.rect = {x, y - h, w, h};
        y -= h + gap;
    }
}

bool Test::Press(const std::string& text, int occurrence) {
    // Texts repeat, so occurrence counts matching buttons from 0 in list order: "1" with
    // occurrence 1 is the non-consumable purchase. Captions are skipped and do not use up the
    // count.
    for (const Entry& e : mEntries)
        if (e.action && e.text == text && occurrence-- == 0) {
            std::function<void()> action = e.action;  // it may rebuild or close the screen
            playGuiClick(*this);
            action();
            return true;
        }
    return false;
}

void Test::lateUpdate() {
    if (mbClosed) return;
    auto& hub = ExternalInterfaceHandler::Instance(*this);
    // A negative balance shows as 0; without a store the last value stays.
    if (context().store) coins = std::max(0, context().store->getInt("TotalCoin", 0));
    for (Entry& e : mEntries) {
        // Live captions are found by prefix because their ends change, as in "Coins : 50". The
        // rewritten text keeps the prefix so that the next frame finds it again, and Build() must
        // use the same wording.
        if (e.text.rfind("Background Ads State : ", 0) == 0)
            e.text = std::string("Background Ads State : ") +
                     enumNames(hub.ExternalBackGroundAds())[static_cast<int>(hub.ExternalBackGroundAds()) ? 1 : 0];
        else if (e.text.rfind("Coins : ", 0) == 0)
            e.text = "Coins : " + std::to_string(coins);
    }
    // Runs before the click test, so a click is compared with rectangles for the current screen
    // size.
    Layout();
    engine::Input* input = context().input;
    // Does not ask enabled(), unlike the click below, so Escape can close the screen while input
    // is locked.
    if (input && input->keyUp("Escape")) {
        Close();
        return;
    }
    if (input && input->enabled() && input->mouseButtonUp(0)) {
        const engine::Vec2 p = input->mousePosition();
        // The loop must stop right after the action, which may have changed the list being walked.
        for (const Entry& e : mEntries)
            if (e.action && e.rect.contains(p)) {
                std::function<void()> action = e.action;  // it may close the screen
                playGuiClick(*this);
                action();
                break;
            }
        // The action may have closed the screen, and then nothing more is drawn.
        if (mbClosed) return;
    }
    auto& ui = scene().system<engine::ScreenUI>();
    ui.drawRect(ui.screenRect(), engine::Color{0.08f, 0.1f, 0.14f, 0.92f});
    // Must stay the same formula as in Layout(), or the text no longer fits its rectangles.
    const float scale = std::min(context().screen.width / 735.f, context().screen.height / 550.f);
    engine::TextStyle style;
    style.font = "DejaVuSans";
    style.pixelSize = 11 * scale;
    style.wrap = true;
    for (const Entry& e : mEntries) {
        if (e.action) ui.drawRect(e.rect, engine::Color{0.2f, 0.45f, 0.75f, 1.f});
        style.color = e.action ? engine::Color{1, 1, 1, 1} : engine::Color{1.f, 0.85f, 0.4f, 1.f};
        ui.drawLabel(e.rect, e.text, style);
    }
}

void Test::Close() {
    // Guards against a second destroy; lateUpdate() also checks the flag, which keeps the screen
    // idle once it is closing.
    if (mbClosed) return;
    mbClosed = true;
    // onClosed is left to onDestroy(), so it also runs when the object is destroyed without
    // Close().
    scene().destroy(object());
}

void Test::onDestroy() {
    // Taken out of the member before the call, so it can run only once.
    std::function<void()> onClosed = std::move(mOnClosed);
    mOnClosed = nullptr;
    if (onClosed) onClosed();
}

}  // namespace game
