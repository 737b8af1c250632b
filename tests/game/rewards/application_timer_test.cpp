// The wall-clock timer: the 30-day-month arithmetic on known dates, the strict "more than" tests, a saved time
// that survives a restart of the store, queries that never write, and a saved time that is garbage (no time is
// handed out until the countdown saves the current time in its place).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/app/log.h"
#include "engine/storage/store.h"
#include "game/rewards/application_timer.h"

namespace fs = std::filesystem;
using namespace game;
using T = ApplicationTimer;

namespace {

class ApplicationTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        T::setClock([this] { return now; });
    }
    void TearDown() override { T::setClock({}); }
    void saveAt(CivilTime t) {
        now = t;
        T::resetSavedTimer(*store);
    }
    CivilTime now{2024, 6, 1, 12, 0, 0};
    std::unique_ptr<engine::Store> store = engine::Store::inMemory();
};

struct Case {
    const char* name;
    CivilTime saved, now;
    int seconds, minutes, hours, days, months;
};

TEST_F(ApplicationTimerTest, CountsWithThirtyDayMonths) {
    const Case cases[] = {
        {"a day and a second", {2023, 3, 10, 12, 0, 0}, {2023, 3, 11, 12, 0, 1}, 86401, 1440, 24, 1, 0},
        {"over a 31-day month end", {2023, 1, 31, 23, 0, 0}, {2023, 2, 1, 1, 0, 0}, -22 * 3600, -1320, -22, 0, 0},
        {"over February", {2023, 2, 28, 12, 0, 0}, {2023, 3, 1, 12, 0, 0}, 3 * 86400, 3 * 1440, 72, 3, 0},
        {"over a 30-day month end", {2023, 11, 30, 23, 59, 30}, {2023, 12, 1, 0, 0, 30}, 60, 1, 0, 0, 0},
        {"two months", {2023, 4, 5, 8, 0, 0}, {2023, 6, 5, 8, 0, 0}, 60 * 86400, 60 * 1440, 1440, 60, 2},
    };
    for (const Case& c : cases) {
        store->deleteAll();  // each case on a device of its own
        saveAt(c.saved);
        now = c.now;
        EXPECT_EQ(T::getNoOfSecondsPassed(*store), c.seconds) << c.name;
        EXPECT_EQ(T::getNoOfMinutesPassed(*store), c.minutes) << c.name;
        EXPECT_EQ(T::getNoOfHoursPassed(*store), c.hours) << c.name;
        EXPECT_EQ(T::getNoOfDaysPassed(*store), c.days) << c.name;
        EXPECT_EQ(T::getNoOfMonthsPassed(*store), c.months) << c.name;
        EXPECT_EQ(T::savedTime(*store), c.saved) << c.name << ": measuring must not move the saved time";
    }
}

TEST_F(ApplicationTimerTest, PassedTestsAreStrictlyGreater) {
    saveAt({2024, 6, 1, 9, 0, 0});
    now = {2024, 6, 1, 12, 0, 0};
    EXPECT_FALSE(T::isNoOfHoursPassed(*store, 3));
    now = {2024, 6, 1, 12, 59, 59};
    EXPECT_FALSE(T::isNoOfHoursPassed(*store, 3));
    now = {2024, 6, 1, 13, 0, 0};
    EXPECT_TRUE(T::isNoOfHoursPassed(*store, 3));
    EXPECT_TRUE(T::isNoOfSecondsPassed(*store, 4 * 3600 - 1));
    EXPECT_FALSE(T::isNoOfDaysPassed(*store, 0));
}

TEST_F(ApplicationTimerTest, SavesBeforeAndAfterNowAcrossDayAndYearBoundaries) {
    now = {2024, 12, 31, 23, 50, 0};
    T::resetSavedTimerAfter(*store, 0, 20, 0);
    EXPECT_EQ(T::savedTime(*store), (CivilTime{2025, 1, 1, 0, 10, 0}));
    store->deleteAll();
    now = {2024, 3, 1, 1, 0, 0};
    T::resetSavedTimerBefore(*store, 30, 30, 2);
    EXPECT_EQ(T::savedTime(*store), (CivilTime{2024, 2, 29, 22, 29, 30}));
    // Counted with 30-day months, the end of a leap February adds a day that did not pass.
    EXPECT_EQ(T::getNoOfSecondsPassed(*store), 2 * 3600 + 30 * 60 + 30 + 86400);
    now = {2024, 3, 10, 1, 0, 0};
    T::resetSavedTimerBefore(*store, 30, 30, 2);
    EXPECT_EQ(T::getNoOfSecondsPassed(*store), 2 * 3600 + 30 * 60 + 30);
}

TEST_F(ApplicationTimerTest, SavedTimeSurvivesARestartOfTheStore) {
    std::random_device rd;
    const fs::path dir = fs::temp_directory_path() / ("street-timer-" + std::to_string(rd()));
    {
        auto disk = engine::Store::open(dir);
        now = {2024, 5, 20, 18, 30, 0};
        T::resetSavedTimer(*disk);
    }
    {
        auto disk = engine::Store::open(dir);
        now = {2024, 5, 21, 20, 30, 0};
        EXPECT_EQ(T::getNoOfHoursPassed(*disk), 26);
        EXPECT_EQ(disk->getInt(T::saveYearKey), 2024);
        EXPECT_EQ(disk->getInt(T::saveSecKey), 0);
    }
    fs::remove_all(dir);
}

TEST_F(ApplicationTimerTest, QueriesNeverWriteAndAGarbageSavedTimeHandsOutNothing) {
    engine::LogCapture log(false);
    saveAt({2024, 6, 10, 12, 0, 0});
    const CivilTime saved = T::savedTime(*store);
    const std::string latest = store->getString(T::latestKey);
    now = {2024, 6, 9, 12, 0, 0};  // set back a day
    EXPECT_EQ(T::getNoOfSecondsPassed(*store), 0);
    EXPECT_FALSE(T::isNoOfSecondsPassed(*store, 0));
    EXPECT_EQ(T::savedTime(*store), saved) << "asking is not saving";
    EXPECT_EQ(store->getString(T::latestKey), latest);
    EXPECT_FALSE(store->hasKey(T::behindSinceKey));

    // Never written (every key 0), or a month that does not exist: no years of bonus time, until the countdown's
    // start-up puts the current time in its place.
    for (int month : {0, 13}) {
        store->deleteAll();
        if (month) store->setInt(T::saveMonthKey, month), store->setInt(T::saveYearKey, 2024), store->setInt(T::saveDayKey, 1);
        now = {2024, 6, 9, 14, 0, 0};
        log.clear();
        EXPECT_EQ(T::getNoOfYearsPassed(*store), 0) << month;
        EXPECT_EQ(T::getNoOfSecondsPassed(*store), 0) << month;
        EXPECT_EQ(store->getInt(T::saveMonthKey), month) << "asking is not saving";
        T::observeClock(*store);
        EXPECT_TRUE(log.contains("not a valid date")) << month;
        EXPECT_EQ(T::savedTime(*store), now);
    }
}

}  // namespace
