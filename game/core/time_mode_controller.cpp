/*
 * Builds the label of an extra-time pack from two parallel lists, binds the clock's data fields
 * and passes progress on to the linked bar.
 */
#include "game/core/time_mode_controller.h"

#include "game/gui/progrssbar_script.h"

namespace game {

std::string TimeModeController::setTimeAddingTexts(int index) const {
    // The lists are filled separately and may differ in length, so the index is tested against
    // both.
    if (index < 0 || index >= static_cast<int>(TimeTobeAddedValues.size()) ||
        index >= static_cast<int>(CoinsNeededToAddTime.size()))
        return {};
    return "Get " + std::to_string(TimeTobeAddedValues[index]) + " sec for " +
           std::to_string(CoinsNeededToAddTime[index]);
}

// Timer, StartTime and _ProgressBarScript are not bound here, so they keep their defaults until
// code sets them.
void TimeModeController::fields(engine::Fields& f) {
    f("_timeText", _timeText);
    f("_BallsCountText", _BallsCountText);
    f("_ScoreText", _ScoreText);
    f("_BallCountMesh", _BallCountMesh);
    f("_ScoreMesh", _ScoreMesh);
    f("TotalTimeAvailable", TotalTimeAvailable);
    f("TimeFinished", TimeFinished);
    f("TimeTobeAddedValues", TimeTobeAddedValues);
    f("CoinsNeededToAddTime", CoinsNeededToAddTime);
}

void setProgressBarTarget(const TimeModeController& clock, float fraction) {
    if (ProgrssbarScript* bar = clock._ProgressBarScript.get()) bar->setTarget(fraction);
}

}  // namespace game
