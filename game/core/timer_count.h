#pragma once
// A countdown on the game clock, polled once per physics step: started with a start time and a length, it
// reports "run out" once, to the poll that finds the passed time beyond the length, and is cleared by that
// poll. Earlier polls only update the passed time. Plain data: components keep one per countdown as a field.
#include "engine/scene/fields.h"

namespace game {

struct TimerCount {
    bool isTimerRunning = false;
    float mStartTimer = 0;   ///< s, game clock at the start
    float mTimerNeeded = 0;  ///< s, length
    float mTimePassed = 0;   ///< s, as of the last poll

    float StartTimerValue() const { return mStartTimer; }
    void StartTimerValue(float v) { mStartTimer = v; }
    float TimerNeededValue() const { return mTimerNeeded; }
    void TimerNeededValue(float v) { mTimerNeeded = v; }
    float TimePassedValue() const { return mTimePassed; }
    void TimePassedValue(float v) { mTimePassed = v; }

    /// Starts (or restarts) the countdown at game time `now` for `needed` seconds.
    void StartTimer(float now, float needed) {
        isTimerRunning = true;
        mStartTimer = now;
        mTimerNeeded = needed;
        mTimePassed = 0;
    }
    /// Holds the countdown from game time `now` (a pause: the game clock goes on, the countdown does not).
    void Hold(float now) {
        if (heldAt_ < 0) heldAt_ = now;
    }
    /// Lets a held countdown go on at `now`, its start moved on by the time it was held.
    void Release(float now) {
        if (heldAt_ < 0) return;
        if (isTimerRunning) mStartTimer += now - heldAt_;
        heldAt_ = -1;
    }
    /// Stops and clears the countdown; a stopped timer never runs out.
    void StopTimer() { *this = TimerCount{}; }
    /// The poll: true once, when the running countdown has passed its length (then it is stopped and cleared).
    bool IsTimerFinished(float now) {
        if (!isTimerRunning) return false;
        mTimePassed = now - mStartTimer;
        if (mTimePassed <= mTimerNeeded) return false;
        StopTimer();
        return true;
    }

    void fields(engine::Fields& f) {
        f("isTimerRunning", isTimerRunning);
        f("mStartTimer", mStartTimer);
        f("mTimerNeeded", mTimerNeeded);
        f("mTimePassed", mTimePassed);
    }

private:
    float heldAt_ = -1;  // s, game clock when held; -1 while not held
};

}  // namespace game
