/*
 * Hands out batches of free spins when a countdown ends, measured from a saved moment in the store
 * so that it carries on across launches. On start, checkBonusState turns the time passed since
 * that moment into either a claim or the hours, minutes and seconds left, which update then counts
 * down by frame time. A claim sets the stored kBonusSpinsActive flag and stops the count;
 * resetTimer clears the flag and saves a new moment. Instances on different screens agree through
 * these store keys, not through each other.
 */
#include "game/rewards/bonus_handler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"
#include "game/play/data_save_device.h"
#include "game/rewards/application_timer.h"
#include "game/rewards/daily_bonus_handler.h"
#include "game/screens/main_screen_gui_items_manager.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(BonusHandler);

namespace {
// How often a running countdown tells the application timer the clock's reading (game seconds), so a clock set
// back while the game runs is noticed from about that moment on.
constexpr float kClockObservePeriod = 30.f;
}  // namespace

// The remaining time and isBonusActive are not listed, because start works them out again from the
// store.
void BonusHandler::fields(engine::Fields& f) {
    f("BonusChipsCount", BonusChipsCount);
    f("MinHoursToBonus", MinHoursToBonus);
    f("MinMinutesToBonus", MinMinutesToBonus);
    f("MinSecondsToBonus", MinSecondsToBonus);
    f("_IsMainMenu", _IsMainMenu);
    f("_TimerCount", _TimerCount);
}

void BonusHandler::start() {
    // On the main menu the menu hides its countdown while spins are waiting.
    if (_IsMainMenu && !onActivateFreeSpin)
        if (auto* menu = getComponent<MainScreenGUIItemsManager>()) {
            auto life = menu->lifeToken();
            // Must be set before checkBonusState runs below, since that may call it at once. The
            // life token keeps a late call from reaching a menu that is gone.
            onActivateFreeSpin = [menu, life] {
                if (life && life->alive) menu->ActivateFreeSpin();
            };
        }
    checkBonusState();
}

void BonusHandler::checkBonusState() {
    engine::Store* store = context().store;
    if (!store) return;
    // A batch already handed out is left as it is: the spin count is not written here, so a
    // half-used batch is not filled up again.
    if (store->getInt(store_keys::kBonusSpinsActive) == 1) {
        isBonusActive = true;
        if (_IsMainMenu && onActivateFreeSpin) onActivateFreeSpin();
        return;
    }
    isBonusActive = false;
    // Goes before the query, which does not write: this moves the time line on and replaces an
    // invalid saved moment.
    ApplicationTimer::observeClock(*store);
    const int seconds = ApplicationTimer::getNoOfSecondsPassed(*store);
    const int minutes = seconds / 60, hours = minutes / 60, days = hours / 24, months = days / 30, years = months / 12;
    // A full day or more claims at once. The three tests complete each other: 30 days give days %
    // 30 == 0 but months == 1, and 360 days give years == 1.
    if (years > 0 || months % 12 > 0 || days % 30 > 0) {
        activateClaimBonus();
        return;
    }
    const int h = hours % 24, m = minutes % 60, s = seconds % 60;
    const auto later = [](int a1, int b1, int c1, int a2, int b2, int c2) {
        if (a1 != a2) return a1 > a2;
        if (b1 != b2) return b1 > b2;
        return c1 > c2;
    };
    if (later(h, m, s, MinHoursToBonus, MinMinutesToBonus, MinSecondsToBonus)) {
        activateClaimBonus();
        return;
    }
    int H = MinHoursToBonus, M = MinMinutesToBonus, S = MinSecondsToBonus;
    // Borrows a minute so that the passed seconds can be subtracted: 3:00:00 becomes 2:59:60, and
    // with 0:10:20 passed 2:49:40 is left.
    if (S == 0) {
        M -= 1;
        S = 60;
        if (M < 0) {
            M = 59;
            H = std::max(0, H - 1);
        }
    }
    // No further borrow: the seconds may come out negative, and the first frame of the countdown turns them
    // into a minute less and 60 seconds.
    timerHours = H - h;
    timerMinutes = M - m;
    timerSeconds = static_cast<float>(S - s);
    mfSinceClockSeen = 0;
    writeRemaining();
}

void BonusHandler::update() {
    if (isBonusActive) return;
    const float dt = static_cast<float>(time().delta());
    timerSeconds -= dt;
    // A borrow restarts the seconds at 60, so 3:00:00 becomes 2:59:60 on its first frame. The
    // countdown ends when the borrow would take the hours below 0.
    if (timerSeconds < 0) {
        timerMinutes -= 1;
        timerSeconds = 60;
        if (timerMinutes < 0) {
            timerHours -= 1;
            timerMinutes = 59;
            if (timerHours < 0) {
                timerHours = timerMinutes = 0;
                timerSeconds = 0;
                activateClaimBonus();
                return;
            }
        }
    }
    mfSinceClockSeen += dt;
    if (mfSinceClockSeen >= kClockObservePeriod) {
        mfSinceClockSeen = 0;
        if (engine::Store* store = context().store) ApplicationTimer::observeClock(*store);
    }
    writeRemaining();
}

std::string BonusHandler::remainingText() const {
    char buf[48];
    // Rounded down, so 40.7 seconds read as 40; right after a borrow the text can show 60.
    const int sec = static_cast<int>(std::floor(timerSeconds));
    std::snprintf(buf, sizeof buf, "%s%d:%s%d:%s%d", timerHours < 10 ? "0" : "", timerHours,
                  timerMinutes < 10 ? "0" : "", timerMinutes, sec < 10 ? "0" : "", sec);
    return buf;
}

void BonusHandler::writeRemaining() {
    if (!_TimerCount) return;
    setScreenText(_TimerCount.get(), _IsMainMenu ? remainingText() : "Next Spin in \n" + remainingText());
}

void BonusHandler::activateClaimBonus() {
    isBonusActive = true;
    engine::Store* store = context().store;
    // The stored flag makes later checks return early instead of filling the batch again.
    if (store) store->setInt(store_keys::kBonusSpinsActive, 1);
    if (_IsMainMenu) {
        if (store) store->setInt(store_keys::kRemainingSpins, kSpinsPerBatch);
        if (onActivateFreeSpin) onActivateFreeSpin();
    } else if (auto* daily = getComponent<DailyBonusHandler>()) {
        // Sets the spin count too, through the handler's own setter, so the bonus screen shows it.
        daily->ActivateSpinsAfterTimer();
    } else if (store) {
        store->setInt(store_keys::kRemainingSpins, kSpinsPerBatch);
    }
}

// Loads the full length without a borrow; update does that on its first frame. Clearing the flag
// and saving the moment belong together, as checkBonusState measures from that moment once the
// flag is 0.
void BonusHandler::resetTimer() {
    isBonusActive = false;
    timerHours = MinHoursToBonus;
    timerMinutes = MinMinutesToBonus;
    timerSeconds = static_cast<float>(MinSecondsToBonus);
    mfSinceClockSeen = 0;
    if (engine::Store* store = context().store) {
        store->setInt(store_keys::kBonusSpinsActive, 0);
        ApplicationTimer::resetSavedTimer(*store);
    }
    writeRemaining();
}

}  // namespace game
