// The daily spins' schedule across launches of the game while the device clock is moved: each launch is a fresh
// game on the same store, the countdown (3 h) starts at the last spin of a batch, and a whole day grants the
// batch at once. A clock set back neither locks the player out nor, once set right, pays the time it was set
// back by; the first launch has its batch at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/storage/store.h"
#include "game/play/data_save_device.h"
#include "game/rewards/application_timer.h"
#include "game/rewards/bonus_handler.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

struct Launch {
    Launch(const fs::path& dir, bool spend) : rt(config(dir)) {
        auto& o = rt.scene().createObject("GameManager");
        o.addComponent<DataSaveDevice>();
        auto& menu = rt.scene().createObject("MainScreen");
        bonus = &menu.addComponent<BonusHandler>();
        bonus->_IsMainMenu = true;
        bonus->MinHoursToBonus = 3;
        bonus->onActivateFreeSpin = [this] { freeSpinShown = true; };
        rt.frame(1.0 / 60);
        available = bonus->isBonusActive;
        remaining = bonus->timerHours * 3600 + bonus->timerMinutes * 60 + static_cast<int>(bonus->timerSeconds);
        spins = rt.store().getInt("RemainingSpins");
        if (spend && available) {  // the player spins the whole batch: the countdown starts again
            rt.store().setInt("RemainingSpins", 0);
            bonus->resetTimer();
        }
        rt.frame(1.0 / 60);
    }
    static engine::RuntimeConfig config(const fs::path& dir) {
        engine::RuntimeConfig c;
        c.dataDir = dir;
        return c;
    }
    engine::Runtime rt;
    BonusHandler* bonus = nullptr;
    bool freeSpinShown = false, available = false;
    int remaining = 0, spins = 0;
};

struct Step {
    CivilTime clock;
    bool spend;          // the player uses the batch if there is one
    bool available;      // a batch is there when the game starts
    int remainingAbout;  // else the countdown shown, in seconds (within 2 s)
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

constexpr CivilTime at(int day, int h, int m = 0, int s = 0) { return {2026, 3, day, h, m, s}; }

TEST(SpinSchedule, AcrossRestartsAndClockMoves) {
    const int full = 3 * 3600;
    const Case cases[] = {
        {"first launch", {{at(10, 12), false, true, 0}, {at(10, 13), true, true, 0}, {at(10, 13, 1), false, false, full - 60}}},
        {"forward a day",
         {{at(10, 12), true, true, 0}, {at(11, 12, 0, 1), true, true, 0}, {at(11, 12, 30), false, false, full - 1799}}},
        {"back a day",  // the wait goes on from the time seen last; nobody waits longer than the countdown
         {{at(10, 12), true, true, 0},
          {at(10, 13), false, false, full - 3600},
          {at(9, 13), false, false, full - 3600},
          {at(9, 15, 0, 1), true, true, 0},
          {at(9, 15, 10), false, false, full - 599}}},
        {"back then forward",  // set right a minute later: only that minute has passed
         {{at(10, 12), true, true, 0},
          {at(9, 12), false, false, full},
          {at(10, 12, 1), false, false, full - 60},
          {at(10, 15, 0, 5), true, true, 0}}},
        {"spins used while set back, then set right",  // the day the clock was back is not paid again
         {{at(10, 12), true, true, 0},
          {at(9, 12), false, false, full},
          {at(9, 15, 0, 1), true, true, 0},
          {at(10, 15, 0, 2), false, false, full - 1}}},
    };
    std::random_device rd;
    for (const Case& c : cases) {
        const fs::path dir = fs::temp_directory_path() / ("street-spins-" + std::to_string(rd()) + std::to_string(rd()));
        CivilTime clock{};
        ApplicationTimer::setClock([&clock] { return clock; });
        engine::LogCapture log(false);
        int i = 0;
        for (const Step& s : c.steps) {
            clock = s.clock;
            Launch launch(dir, s.spend);
            EXPECT_EQ(launch.available, s.available) << c.name << ", launch " << i;
            if (s.available) {
                EXPECT_TRUE(launch.freeSpinShown) << c.name << ", launch " << i;
                EXPECT_GT(launch.spins, 0) << c.name << ", launch " << i;
            } else {
                EXPECT_NEAR(launch.remaining, s.remainingAbout, 2) << c.name << ", launch " << i;
            }
            ++i;
        }
        ApplicationTimer::setClock({});
        fs::remove_all(dir);
    }
}

}  // namespace
