/*
 * Keeps one saved date and time in the store and tells how much time has passed since. It measures
 * on a time line that is never behind the latest stored reading, even when the device clock is set
 * back. advanceTimeLine() records that reading and, while the clock is behind, the point to count
 * on from; the functions that write the saved time call it first, and the passed-time queries only
 * read. Passed time follows a formula with months of 30 days and years of 360.
 */
#include "game/rewards/application_timer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <charconv>
#include <ctime>
#include <optional>

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/storage/store.h"

namespace game {

ENGINE_COMPONENT(ApplicationTimer);

namespace {

// Holds the replacement clock. It is empty until setClock() fills it, and now() reads the device
// clock as long as it is empty.
ApplicationTimer::Clock& clockSlot() {
    static ApplicationTimer::Clock clock;
    return clock;
}

CivilTime deviceLocalTime() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C library counts years from 1900 and months from 0. It may report a leap second as 60,
    // which isValid() would refuse, hence the cap at 59.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

// Days since 1970-01-01 of a proleptic Gregorian date (the usual era-based conversion).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last; January and February belong to the
    // year before.
    y -= m <= 2;
    // The 399 makes the division round down for negative years: -1 falls in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days since 1 March. For 1 January 1970: (153 * 10 + 2) / 5 + 1 - 1 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The same date has year 1969, era 4 and yoe 369, so doe is 135080; 4 * 146097 + 135080 -
    // 719468 = 0, the first day of the count.
    return era * 146097 + doe - 719468;
}

CivilTime civilFromSerial(std::int64_t serial) {
    // Rounds down so that `rest` stays within 0..86399: serial -1 gives day -1 and rest 86399,
    // which is 23:59:59 on 31 December 1969.
    std::int64_t days = serial >= 0 ? serial / 86400 : (serial - 86399) / 86400;
    std::int64_t rest = serial - days * 86400;
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes the leap days out before dividing. The last day of an era, 146096, gives (146096 - 100
    // + 4 - 1) / 365 = 399; a plain division would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March: 0 to 9 are March to December, 10 and 11 January and February, which
    // get their year back in the next line.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return {static_cast<int>(y), m, d, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

// Seconds since 1970-01-01 00:00:00 on the real calendar (local time read as if it were universal time).
std::int64_t serialOf(const CivilTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool isValid(const CivilTime& t) {
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes monthDays.
    if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12) return false;
    const int dim = monthDays[t.month - 1] + (t.month == 2 && isLeap(t.year) ? 1 : 0);
    return t.day >= 1 && t.day <= dim && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
           t.second >= 0 && t.second <= 59;
}

void save(engine::Store& store, const CivilTime& t) {
    store.setInt(ApplicationTimer::saveYearKey, t.year);
    store.setInt(ApplicationTimer::saveMonthKey, t.month);
    store.setInt(ApplicationTimer::saveDayKey, t.day);
    store.setInt(ApplicationTimer::saveHrKey, t.hour);
    store.setInt(ApplicationTimer::saveMinKey, t.minute);
    store.setInt(ApplicationTimer::saveSecKey, t.second);
}

// A serial kept as decimal text; nullopt when absent or unreadable.
std::optional<std::int64_t> readSerial(const engine::Store& store, const char* key) {
    const std::string text = store.getString(key);
    if (text.empty()) return std::nullopt;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text has to be one number that fits: "12x" is refused as well.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::int64_t timeLineSerial(const engine::Store& store) {
    const std::int64_t raw = serialOf(ApplicationTimer::now());
    const std::optional<std::int64_t> latest = readSerial(store, ApplicationTimer::latestKey);
    if (!latest || raw >= *latest) return raw;
    // Set back: on from the latest time by what the clock has run since it was last observed.
    const std::int64_t since = readSerial(store, ApplicationTimer::behindSinceKey).value_or(raw);
    // With latest 1000 and the clock set back to 400, a reading of 460 gives 1060. If the clock
    // drops below `since` too, the time line stands at the latest time. Without a recorded `since`
    // the difference is 0.
    return *latest + std::max<std::int64_t>(0, raw - since);
}

void saveShifted(engine::Store& store, std::int64_t offsetSeconds) {
    ApplicationTimer::advanceTimeLine(store);
    save(store, civilFromSerial(timeLineSerial(store) + offsetSeconds));
}

std::int64_t offsetOf(int sec, int min, int hour) {
    // Widened before multiplying, so large hour counts do not overflow int.
    return static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(min) * 60 + sec;
}

}  // namespace

void ApplicationTimer::setClock(Clock clock) { clockSlot() = std::move(clock); }

CivilTime ApplicationTimer::now() { return clockSlot() ? clockSlot()() : deviceLocalTime(); }

CivilTime ApplicationTimer::timeLineNow(const engine::Store& store) { return civilFromSerial(timeLineSerial(store)); }

// Records the clock and replaces a saved time that is no real date, which would otherwise make the
// passed time stay at 0.
void ApplicationTimer::observeClock(engine::Store& store) {
    advanceTimeLine(store);
    const CivilTime saved = savedTime(store);
    if (!isValid(saved)) {
        engine::logLine("ApplicationTimer: the saved time " + formatDateTime(saved) +
                        " is not a valid date and time; the current time is saved in its place");
        save(store, timeLineNow(store));
    }
}

void ApplicationTimer::advanceTimeLine(engine::Store& store) {
    const CivilTime clock = now();
    const std::int64_t raw = serialOf(clock);
    const std::optional<std::int64_t> latest = readSerial(store, latestKey);
    if (!latest || raw >= *latest) {
        store.setString(latestKey, std::to_string(raw));
        // The clock has caught up, so the set-back is over and a later one starts with its own
        // mark and log line.
        if (store.hasKey(behindSinceKey)) store.deleteKey(behindSinceKey);
    } else {
        const std::optional<std::int64_t> since = readSerial(store, behindSinceKey);
        // Only the first reading of a set-back is logged; later ones find the mark.
        if (!since)
            engine::logLine("ApplicationTimer: the clock (" + formatDateTime(clock) + ") is behind the latest time seen " +
                            formatDateTime(civilFromSerial(*latest)) + "; waits go on from that time");
        // The time line moves on to where it is now and counts from this reading, so the clock never has to catch
        // up (a clock left set back keeps counting), and setting it right again lands at or past the time line.
        store.setString(latestKey, std::to_string(timeLineSerial(store)));
        store.setString(behindSinceKey, std::to_string(raw));
    }
}

void ApplicationTimer::resetSavedTimer(engine::Store& store) {
    advanceTimeLine(store);
    save(store, timeLineNow(store));
}

void ApplicationTimer::resetSavedTimerBefore(engine::Store& store, int secOffset, int minOffset, int hourOffset) {
    // A saved time in the past makes the offset count as already passed.
    saveShifted(store, -offsetOf(secOffset, minOffset, hourOffset));
}

void ApplicationTimer::resetSavedTimerAfter(engine::Store& store, int secOffset, int minOffset, int hourOffset) {
    // A saved time in the future keeps the passed time at 0 until the time line reaches it.
    saveShifted(store, offsetOf(secOffset, minOffset, hourOffset));
}

CivilTime ApplicationTimer::savedTime(const engine::Store& store) {
    return {store.getInt(saveYearKey), store.getInt(saveMonthKey), store.getInt(saveDayKey),
            store.getInt(saveHrKey),   store.getInt(saveMinKey),   store.getInt(saveSecKey)};
}

int ApplicationTimer::formulaSeconds(const CivilTime& from, const CivilTime& to) {
    const std::int64_t s =
        ((((static_cast<std::int64_t>(to.year - from.year) * 12 + (to.month - from.month)) * 30 + (to.day - from.day)) *
              24 + (to.hour - from.hour)) * 60 + (to.minute - from.minute)) * 60 + (to.second - from.second);
    // int holds about 69 of these years; longer spans stay at the limit.
    return static_cast<int>(std::clamp<std::int64_t>(s, INT_MIN, INT_MAX));
}

int ApplicationTimer::getNoOfSecondsPassed(const engine::Store& store) {
    const CivilTime saved = savedTime(store);
    if (!isValid(saved)) return 0;
    const std::int64_t current = timeLineSerial(store);
    if (current < serialOf(saved)) return 0;  // saved ahead of the time line: nothing has passed yet
    return formulaSeconds(saved, civilFromSerial(current));
}

// Each unit is cut down from the one below it, so 3599 seconds are 59 minutes and 0 hours.
int ApplicationTimer::getNoOfMinutesPassed(const engine::Store& store) { return getNoOfSecondsPassed(store) / 60; }
int ApplicationTimer::getNoOfHoursPassed(const engine::Store& store) { return getNoOfMinutesPassed(store) / 60; }
int ApplicationTimer::getNoOfDaysPassed(const engine::Store& store) { return getNoOfHoursPassed(store) / 24; }
int ApplicationTimer::getNoOfMonthsPassed(const engine::Store& store) { return getNoOfDaysPassed(store) / 30; }
int ApplicationTimer::getNoOfYearsPassed(const engine::Store& store) { return getNoOfMonthsPassed(store) / 12; }

// These tests are strict and work on whole units: with n = 5, the minutes test first holds at 360
// seconds, not at 300.
bool ApplicationTimer::isNoOfSecondsPassed(const engine::Store& s, int n) { return getNoOfSecondsPassed(s) > n; }
bool ApplicationTimer::isNoOfMinutesPassed(const engine::Store& s, int n) { return getNoOfMinutesPassed(s) > n; }
bool ApplicationTimer::isNoOfHoursPassed(const engine::Store& s, int n) { return getNoOfHoursPassed(s) > n; }
bool ApplicationTimer::isNoOfDaysPassed(const engine::Store& s, int n) { return getNoOfDaysPassed(s) > n; }
bool ApplicationTimer::isNoOfMonthsPassed(const engine::Store& s, int n) { return getNoOfMonthsPassed(s) > n; }
bool ApplicationTimer::isNoOfYearsPassed(const engine::Store& s, int n) { return getNoOfYearsPassed(s) > n; }

std::string ApplicationTimer::formatDateTime(const CivilTime& t) {
    using std::to_string;
    return to_string(t.day) + "/" + to_string(t.month) + "/" + to_string(t.year) + " : " + to_string(t.hour) + "-" +
           to_string(t.minute) + "-" + to_string(t.second);
}

// Each place shows the whole span in its own unit, not a remainder: 3700 seconds give "0/0/0 :
// 1-61-3700".
std::string ApplicationTimer::formatPassed(int seconds) {
    const int minutes = seconds / 60, hours = minutes / 60, days = hours / 24, months = days / 30;
    return formatDateTime({months / 12, months, days, hours, minutes, seconds});
}

void ApplicationTimer::fields(engine::Fields& f) {
    f("isLogCurrentDateTime", isLogCurrentDateTime);
    f("isLogDateTimePassed", isLogDateTimePassed);
}

void ApplicationTimer::update() {
    // Logs the raw clock, which may be behind the time line that the passed time below is measured
    // on.
    if (isLogCurrentDateTime) engine::logLine("DateTime : " + formatDateTime(now()));
    if (isLogDateTimePassed && context().store) {
        engine::Store& store = *context().store;
        engine::logLine("DateTimePassed : " + formatPassed(getNoOfSecondsPassed(store)));
    }
}

}  // namespace game
