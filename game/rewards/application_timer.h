#pragma once
// Wall-clock time across launches: one saved moment in the store ("AppTimer_Year" ... "AppTimer_Sec", local
// date and time) and how much time has passed since it, in seconds, minutes, hours, days, months or years.
// The daily bonus countdown is built on it; the first launch saves the first moment.
//
// Seconds passed come from the difference of each component, with every month counted as 30 days and every
// year as 12 months:  ((((dY*12 + dMo)*30 + dD)*24 + dH)*60 + dMi)*60 + dS. Across the end of a 31-day month
// the result is a day short (it can even come out negative for a few hours), across the end of February two or
// three days long. Larger units divide the one below, truncating towards zero.
//
// Moving the device clock must hand out nothing that did not pass and lock nobody out. The timer therefore
// keeps its own time line beside the clock: "AppTimer_Latest" is the latest clock reading it has seen and,
// while the clock shows an earlier moment than that (it was set back), "AppTimer_BehindSince" is the clock
// reading at which the time line was last moved on. While the clock is behind, the time line goes on from the
// latest time by what the clock has run since then (each observation moves both on, so a clock left set back
// never has to catch up); once the clock is at or past the latest time again (set right), it is the clock. The saved moment lies on this time line, so a clock set back neither
// restarts a wait nor, when it is set right again, credits the time it was set back by. Only the reset
// operations and `observeClock` write to the store; the queries never do. A saved moment that is missing or
// not a valid date and time gives no time passed (the next `observeClock` saves the current moment in its
// place). The arithmetic is done in 64 bits and clamped to the 32-bit range instead of wrapping.
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Store;
}

namespace game {

/// A local date and time as the clock shows it.
struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

/// Component only for the two diagnostic switches; every measure is a class-level operation on a store.
class ApplicationTimer : public engine::Component {
public:
    using Clock = std::function<CivilTime()>;

    static constexpr const char* saveYearKey = "AppTimer_Year";
    static constexpr const char* saveMonthKey = "AppTimer_Month";
    static constexpr const char* saveDayKey = "AppTimer_Day";
    static constexpr const char* saveHrKey = "AppTimer_Hr";
    static constexpr const char* saveMinKey = "AppTimer_Min";
    static constexpr const char* saveSecKey = "AppTimer_Sec";
    /// The time line's keys (seconds since 1970 as decimal text; "" when absent).
    static constexpr const char* latestKey = "AppTimer_Latest";
    static constexpr const char* behindSinceKey = "AppTimer_BehindSince";

    /// Replaces the wall clock (tests move it by hand); an empty function restores the device's local time.
    static void setClock(Clock clock);
    /// The current local date and time from the clock in use.
    static CivilTime now();
    /// The current moment on the timer's time line (the clock's moment unless the clock was set back).
    static CivilTime timeLineNow(const engine::Store& store);
    /// Records the clock reading in the time line's keys (and saves now in place of a saved moment that is
    /// not a valid date and time). Called when a countdown starts and now and then while it runs.
    static void observeClock(engine::Store& store);
    /// The time line's part of observeClock alone (the saved moment is left as it is).
    static void advanceTimeLine(engine::Store& store);

    /// Saves the current moment (of the time line).
    static void resetSavedTimer(engine::Store& store);
    /// Saves now minus / plus the given seconds, minutes and hours.
    static void resetSavedTimerBefore(engine::Store& store, int secOffset, int minOffset, int hourOffset);
    static void resetSavedTimerAfter(engine::Store& store, int secOffset, int minOffset, int hourOffset);
    /// The moment saved now (every component 0 when the keys were never written).
    static CivilTime savedTime(const engine::Store& store);

    static int getNoOfSecondsPassed(const engine::Store& store);
    static int getNoOfMinutesPassed(const engine::Store& store);
    static int getNoOfHoursPassed(const engine::Store& store);
    static int getNoOfDaysPassed(const engine::Store& store);
    static int getNoOfMonthsPassed(const engine::Store& store);
    static int getNoOfYearsPassed(const engine::Store& store);
    /// True when the matching count is strictly greater than the argument.
    static bool isNoOfSecondsPassed(const engine::Store& store, int seconds);
    static bool isNoOfMinutesPassed(const engine::Store& store, int minutes);
    static bool isNoOfHoursPassed(const engine::Store& store, int hours);
    static bool isNoOfDaysPassed(const engine::Store& store, int days);
    static bool isNoOfMonthsPassed(const engine::Store& store, int months);
    static bool isNoOfYearsPassed(const engine::Store& store, int years);

    /// "d/m/y : h-m-s" without leading zeros.
    static std::string formatDateTime(const CivilTime& t);
    /// Seconds passed as total days "/" months "/" years " : " hours "-" minutes "-" seconds.
    static std::string formatPassed(int seconds);
    /// The 30-day-month seconds between two moments (the raw formula, clamped to 32 bits).
    static int formulaSeconds(const CivilTime& from, const CivilTime& to);

    bool isLogCurrentDateTime = false;
    bool isLogDateTimePassed = false;

    void fields(engine::Fields& f) override;
    void update() override;
};

}  // namespace game
