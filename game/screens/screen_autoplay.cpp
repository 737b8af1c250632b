#include "game/screens/screen_autoplay.h"

#include "engine/app/runtime.h"
#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/level_loaded_screen.h"
#include "game/screens/level_loading_screen_manager.h"

namespace game {

ENGINE_COMPONENT(ScreenAutoplay);

void ScreenAutoplay::fields(engine::Fields& f) {
    f("mfThinkTime", mfThinkTime);
    f("mbUsePowerUps", mbUsePowerUps);
    f("mbAlwaysOn", mbAlwaysOn);
}

GUIItemsManager* ScreenAutoplay::mainScreen() const {
    const GUIHandler* gui = GUIHandler::instance.get();
    const ScreenManager* main = gui ? gui->_MainScreenManager.get() : nullptr;
    return main ? main->currentScreen() : nullptr;
}

bool ScreenAutoplay::tapItem(GUIItemsManager& screen, const std::string& itemName) {
    engine::Input* input = context().input;
    // A finger is no use while the screen takes no input (an ad card, a screen change).
    if (!input || tapping() || !input->enabled()) return false;
    engine::SceneObject* item = screen.object().find(itemName);
    if (!item || !item->activeInHierarchy()) return false;
    const auto* image = item->getComponent<engine::ScreenImage>();
    if (!image || !image->isActiveAndEnabled()) return false;
    if (const auto* button = item->getComponent<GUIItemButton>())
        if (button->mbDisabled || !button->mbRespondsToInput) return false;
    tapAt_ = image->pixelRect().center();
    input->pressTouch(miTouchId, tapAt_);
    releaseFrame_ = time().frameCount() + 1;
    return true;
}

void ScreenAutoplay::update() {
    if (!context().options.autoplay && !mbAlwaysOn) return;
    const engine::Input* input = context().input;
    if (!input) return;
    if (tapping()) {
        if (time().frameCount() >= releaseFrame_) {
            context().input->releaseTouch(miTouchId, tapAt_);
            releaseFrame_ = -1;
        }
        return;
    }
    // The more-time pop-up stands over the game-over screen in a slot of its own.
    if (GUIItemsManager* popup = moreTimePopup()) {
        if (popup->State() == eGUI_ITEMS_MANAGER_STATE::Settled && input->enabled()) {
            // Looked at for a moment, as any screen, before the tap.
            if (popupSeen_.get() != popup) {
                popupSeen_ = popup;
                popupSeenSince_ = time().time();
            } else if (time().time() - popupSeenSince_ >= mfThinkTime) {
                decideMoreTime(*popup);
            }
        }
        seen_.reset();
        return;
    }
    GUIItemsManager* screen = mainScreen();
    // The screen is looked at only while it can be answered (not behind an ad card or during a change).
    if (!screen || screen->State() != eGUI_ITEMS_MANAGER_STATE::Settled || !input || !input->enabled()) {
        seen_.reset();
        return;
    }
    if (seen_.get() != screen) {
        seen_ = screen;
        seenSince_ = time().time();
        return;
    }
    if (time().time() - seenSince_ < mfThinkTime) return;
    decide(*screen);
}

GUIItemsManager* ScreenAutoplay::moreTimePopup() const {
    static const std::string kPopup = "GetMoreTimePopup(Clone)";  // asked every frame: made once
    engine::SceneObject* popup = scene().find(kPopup);
    return popup && popup->activeInHierarchy() ? popup->getComponent<GUIItemsManager>() : nullptr;
}

int ScreenAutoplay::firstPackPrice() const {
    const GameManager* gm = GameManager::instance.get();
    if (!gm || gm->_TimeModeController.TimeTobeAddedValues.empty()) return -1;
    const auto& prices = gm->_TimeModeController.CoinsNeededToAddTime;
    return prices.empty() ? 0 : prices[0];
}

bool ScreenAutoplay::decideTimeOver(GUIItemsManager& screen) {
    // A game against the clock is played three times over: a retry, then more time bought with the first
    // pack (a retry again when the coins do not run to it); after the third time over the run is done.
    if (timeOverScreen_.get() != &screen) {
        timeOverScreen_ = &screen;
        ++timeOversSeen_;
    }
    if (timeOversSeen_ >= 3) {
        if (!quitAsked_ && context().runtime) context().runtime->requestQuit();
        quitAsked_ = true;
        return false;
    }
    const engine::Store* store = context().store;
    const int coins = store ? store->getInt("TotalCoin") : 0;
    const int price = firstPackPrice();
    const bool buyTime = timeOversSeen_ == 2 && price >= 0 && coins >= price;
    return tapItem(screen, buyTime ? "GetMoreTimeButton" : "RetryButton");
}

void ScreenAutoplay::decideMoreTime(GUIItemsManager& popup) {
    if (tappedOn_.get() == &popup && time().time() - tappedAt_ < mfRetryTime) return;
    if (tapItem(popup, "firstPackButton")) {
        tappedOn_ = &popup;
        tappedAt_ = time().time();
    }
}

void ScreenAutoplay::decide(GUIItemsManager& screen) {
    const std::string& name = screen.object().name();
    if (name == "TimeAttackHUDScreen(Clone)") {
        // A power-up is worth using whenever one is offered (between deliveries, with no finger down).
        const engine::Input* input = context().input;
        if (!mbUsePowerUps || !input || input->touchCount() > 0 || !screen._screenManager ||
            !screen._screenManager->isInputEnabled())
            return;
        if (!tapItem(screen, "BombButton")) tapItem(screen, "SplitterButton");
        return;
    }
    // One answer per result or start screen; asked again only if it has not taken the first.
    if (tappedOn_.get() == &screen && time().time() - tappedAt_ < mfRetryTime) return;
    bool tapped = false;
    if (name == "LevelLoadedScreen(Clone)") {
        if (auto* loaded = dynamic_cast<LevelLoadedScreen*>(&screen); loaded && loaded->startShown())
            tapped = tapItem(screen, "StartButton");
    } else if (name == "LevelCompletedScreenSucess(Clone)") {
        tapped = tapItem(screen, "NextButton") || tapItem(screen, "HomeButton");
    } else if (name == "LevelCompletedScreenFail(Clone)") {
        tapped = tapItem(screen, "ReplayButton");
    } else if (name == "TimeModeGameOverScreen(Clone)") {
        tapped = decideTimeOver(screen);
    } else if (auto* loading = dynamic_cast<LevelLoadingScreenManager*>(&screen)) {
        // Short of coins the level cannot be paid: home instead.
        const char* go = name == "LevelLoadingScreenFromNext(Clone)" ? "NextLevel" : "ReplayLevel";
        tapped = (!loading->refused() && tapItem(screen, go)) || tapItem(screen, "HomeButton");
    }
    if (tapped) {
        tappedOn_ = &screen;
        tappedAt_ = time().time();
    }
}

}  // namespace game
