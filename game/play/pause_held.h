#pragma once
// PauseHeld: a part of the street that the pause switches off whole. While the match is paused its per-step
// work stops (the pause hold disables it) and the countdowns it names stand still, so after the pause it
// goes on from where it stood: nothing it times comes or goes early. A component lists its countdowns once,
// when it is made.
#include <array>
#include <cassert>
#include <initializer_list>

#include "game/core/timer_count.h"

namespace game {

class PauseHeld {
public:
    virtual ~PauseHeld() = default;
    /// Holds every listed countdown at game time `now` (a countdown already held stays held from then).
    void holdCountdowns(float now) {
        for (int i = 0; i < count_; ++i) countdowns_[i]->Hold(now);
    }
    /// Lets them go on at `now`, their starts moved on by the time held.
    void releaseCountdowns(float now) {
        for (int i = 0; i < count_; ++i) countdowns_[i]->Release(now);
    }

protected:
    PauseHeld() = default;
    /// Names some of the component's own countdowns (called from its constructors, a derived class's too).
    void pauseCountdowns(std::initializer_list<TimerCount*> countdowns) {
        for (TimerCount* t : countdowns) {
            assert(count_ < static_cast<int>(countdowns_.size()));
            if (count_ < static_cast<int>(countdowns_.size())) countdowns_[count_++] = t;
        }
    }
    PauseHeld(const PauseHeld&) = delete;
    PauseHeld& operator=(const PauseHeld&) = delete;

private:
    std::array<TimerCount*, 4> countdowns_{};  // members of the component itself
    int count_ = 0;
};

}  // namespace game
