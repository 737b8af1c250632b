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
// A clock that has been set back must not hand out time that did not pass, and a stored moment that is missing
// or garbage must not hand out years: when the current moment lies before the saved one on the real calendar,
// or the saved moment is not a valid date and time, the time passed is 0, the current moment is saved in its
// place (the wait starts again from now) and one log line says why. The arithmetic is done in 64 bits and
// clamped to the 32-bit range instead of wrapping.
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

    /// Replaces the wall clock (tests move it by hand); an empty function restores the device's local time.
    static void setClock(Clock clock);
    /// The current local date and time from the clock in use.
    static CivilTime now();

    /// Saves the current moment.
    static void resetSavedTimer(engine::Store& store);
    /// Saves now minus / plus the given seconds, minutes and hours.
    static void resetSavedTimerBefore(engine::Store& store, int secOffset, int minOffset, int hourOffset);
    static void resetSavedTimerAfter(engine::Store& store, int secOffset, int minOffset, int hourOffset);
    /// The moment saved now (every component 0 when the keys were never written).
    static CivilTime savedTime(const engine::Store& store);

    static int getNoOfSecondsPassed(engine::Store& store);
    static int getNoOfMinutesPassed(engine::Store& store);
    static int getNoOfHoursPassed(engine::Store& store);
    static int getNoOfDaysPassed(engine::Store& store);
    static int getNoOfMonthsPassed(engine::Store& store);
    static int getNoOfYearsPassed(engine::Store& store);
    /// True when the matching count is strictly greater than the argument.
    static bool isNoOfSecondsPassed(engine::Store& store, int seconds);
    static bool isNoOfMinutesPassed(engine::Store& store, int minutes);
    static bool isNoOfHoursPassed(engine::Store& store, int hours);
    static bool isNoOfDaysPassed(engine::Store& store, int days);
    static bool isNoOfMonthsPassed(engine::Store& store, int months);
    static bool isNoOfYearsPassed(engine::Store& store, int years);

    /// "d/m/y : h-m-s" without leading zeros.
    static std::string formatDateTime(const CivilTime& t);
    /// The 30-day-month seconds between two moments (the raw formula, clamped to 32 bits).
    static int formulaSeconds(const CivilTime& from, const CivilTime& to);

    bool isLogCurrentDateTime = false;
    bool isLogDateTimePassed = false;

    void fields(engine::Fields& f) override;
    void update() override;
};

}  // namespace game
