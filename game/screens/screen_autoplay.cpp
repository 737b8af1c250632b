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
#include "game/screens/front_screen.h"
#include "game/screens/screen_autoplay_table.h"

namespace game {

ENGINE_COMPONENT(ScreenAutoplay);

void ScreenAutoplay::fields(engine::Fields& f) {
    f("mfThinkTime", mfThinkTime);
    f("mbUsePowerUps", mbUsePowerUps);
    f("mbAlwaysOn", mbAlwaysOn);
}

bool ScreenAutoplay::startedFromMenu() const {
    const engine::LaunchOptions& o = context().options;
    return o.level <= 0 && !o.timeMode;
}

engine::Rect ScreenAutoplay::itemRect(GUIItemsManager& screen, const std::string& itemName) const {
    engine::SceneObject* item = screen.object().find(itemName);
    const auto* image = item ? item->getComponent<engine::ScreenImage>() : nullptr;
    if (!image) return {};
    // Laid out where it is drawn (a paging list's items through the list's own camera), and only while in view.
    const engine::Rect r = image->pixelRect();
    return image->shownViewport().contains(r.center()) ? r : engine::Rect{};
}

bool ScreenAutoplay::canTap(GUIItemsManager& screen, const std::string& itemName) const {
    const engine::Input* input = context().input;
    // A finger is no use while the screen takes no input (an ad card, a screen change).
    if (!input || tapping() || !input->enabled()) return false;
    engine::SceneObject* item = screen.object().find(itemName);
    if (!item || !item->activeInHierarchy()) return false;
    const auto* image = item->getComponent<engine::ScreenImage>();
    if (!image || !image->isActiveAndEnabled()) return false;
    if (const auto* button = item->getComponent<GUIItemButton>())
        if (button->mbDisabled || !button->mbRespondsToInput) return false;
    const engine::Rect r = itemRect(screen, itemName);
    return r.width > 0 && r.height > 0;
}

bool ScreenAutoplay::tapItem(GUIItemsManager& screen, const std::string& itemName) {
    if (!canTap(screen, itemName)) return false;
    tapAt_ = itemRect(screen, itemName).center();
    context().input->pressTouch(miTouchId, tapAt_);
    releaseFrame_ = time().frameCount() + 1;
    return true;
}

bool ScreenAutoplay::swipe(engine::Vec2 from, engine::Vec2 to) {
    engine::Input* input = context().input;
    if (!input || tapping() || !input->enabled()) return false;
    swipeFrom_ = from;
    swipeTo_ = to;
    swipeStartFrame_ = time().frameCount();
    tapAt_ = to;
    releaseFrame_ = swipeStartFrame_ + kSwipeFrames;
    input->pressTouch(miTouchId, from);
    return true;
}

void ScreenAutoplay::update() {
    if (!context().options.autoplay && !mbAlwaysOn) return;
    engine::Input* input = context().input;
    if (!input) return;
    if (tapping()) {
        if (time().frameCount() >= releaseFrame_) {
            input->releaseTouch(miTouchId, tapAt_);
            releaseFrame_ = -1;
            swipeStartFrame_ = -1;
        } else if (swipeStartFrame_ >= 0) {
            const float t = float(time().frameCount() - swipeStartFrame_) / float(kSwipeFrames);
            input->moveTouch(miTouchId, swipeFrom_ + (swipeTo_ - swipeFrom_) * t);
        }
        return;
    }
    // The tour steers the screens itself (it leans on this component's taps and table).
    if (!context().options.tourDir.empty()) return;
    GUIItemsManager* screen = frontScreen(scene());
    // The screen is looked at only while it can be answered (not behind an ad card or during a change).
    if (!screen || !input->enabled()) {
        seen_.reset();
        return;
    }
    if (seen_.get() != screen) {
        seen_ = screen;
        screenNameOf(*screen, seenName_);
        seenRow_ = autoplayRow(seenName_);
        seenSince_ = time().time();
        return;
    }
    if (time().time() - seenSince_ < mfThinkTime) return;
    const AutoplayRow* row = seenRow_;
    if (row && row->movesOnItself) {
        if (row->decide) row->decide(*this, *screen);
        return;
    }
    // One answer per screen; asked again (with the next choice) only if it has not taken the last.
    const bool again = tappedOn_.get() == screen;
    if (again && time().time() - tappedAt_ < mfRetryTime) return;
    const int attempt = again ? attempts_ + 1 : 0;
    if (decide(*screen, attempt)) {
        tappedOn_ = screen;
        tappedAt_ = time().time();
        attempts_ = attempt;
    }
}

bool ScreenAutoplay::decide(GUIItemsManager& screen, int attempt) {
    const AutoplayRow* row = seen_.get() == &screen ? seenRow_ : autoplayRow(screenNameOf(screen));
    if (!row) return false;
    if (row->ready && !row->ready(screen)) return false;
    if (row->decide) return row->decide(*this, screen);
    const std::size_t n = row->forward.size();
    // The preferred button first; a screen that did not take it is given the next, round again.
    for (std::size_t i = 0; i < n; ++i)
        if (tapItem(screen, row->forward[(static_cast<std::size_t>(attempt) + i) % n])) return true;
    return false;
}

bool ScreenAutoplay::usePowerUp(GUIItemsManager& hud) {
    // Between deliveries, with no finger down.
    const engine::Input* input = context().input;
    if (!mbUsePowerUps || !input || input->touchCount() > 0 || !hud._screenManager ||
        !hud._screenManager->isInputEnabled())
        return false;
    return tapItem(hud, "BombButton") || tapItem(hud, "SplitterButton");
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
        // A run that began at the menu goes back to it, to play again from there.
        if (startedFromMenu()) {
            if (!tapItem(screen, "MenuButton")) return false;
            timeOversSeen_ = 0;
            return true;
        }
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

}  // namespace game
