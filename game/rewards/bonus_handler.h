#pragma once
// BonusHandler: the daily spins' countdown on the wall clock. Spins come in batches of 3: at once after a
// whole day since the saved time (and on the first launch), otherwise when the countdown set in the scene has
// run out. While the countdown runs it is shown as "hh:mm:ss" (the main-menu instance on the menu's timer
// text, the bonus screen's instance after "Next Spin in \n"). One instance sits on the main menu, another on
// the daily bonus object of the bonus screen.
//
// Store keys: "ISBonusSpinsActive" (1 while a batch is available), "RemainingSpins" (spins left in it); the
// countdown starts at the application timer's saved time.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class DailyBonusHandler;

class BonusHandler : public engine::Component {
public:
    static constexpr int kSpinsPerBatch = 3;

    int BonusChipsCount = 0;
    int MinHoursToBonus = 3, MinMinutesToBonus = 0, MinSecondsToBonus = 0;  ///< the countdown's length
    int timerHours = 0, timerMinutes = 0;
    float timerSeconds = 0;
    bool isBonusActive = false;
    bool _IsMainMenu = false;
    /// Where the remaining time is written (the main menu's or the bonus screen's timer text).
    engine::Ref<engine::SceneObject> _TimerCount;
    /// The main-menu instance tells its screen that spins are available (the menu hides its countdown).
    std::function<void()> onActivateFreeSpin;

    /// Decides whether spins are available now, or sets the remaining time from the saved time.
    void checkBonusState();
    /// After the last spin of a batch: the countdown starts again from now.
    void resetTimer();
    /// A batch of spins is available.
    void activateClaimBonus();
    /// The remaining time as "hh:mm:ss".
    std::string remainingText() const;

    void fields(engine::Fields& f) override;
    void start() override;
    void update() override;

private:
    void writeRemaining();
    float mfSinceClockSeen = 0;
};

}  // namespace game
