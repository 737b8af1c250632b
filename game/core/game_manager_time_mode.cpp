// The match controller's time mode: the clock that runs every frame, time over, and the two ways play goes
// on after it (a retry starts a new time game, more time goes on with the score so far).
#include <cmath>
#include <string>

#include "engine/app/log.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/score_separator.h"

namespace game {

void GameManager::runClock() {
    TimeModeController& clock = _TimeModeController;
    clock.Timer = static_cast<float>(time().time()) - clock.StartTime;
    mTimetoShow = std::floor(clock.TotalTimeAvailable - clock.Timer);
    if (clock.TotalTimeAvailable > 0)
        setProgressBarTarget(clock, (clock.TotalTimeAvailable - clock.Timer) / clock.TotalTimeAvailable);
    if (mTimetoShow <= 0) {
        mTimetoShow = 0;
        setProgressBarTarget(clock, 0.f);
        UpdaatingGameStates(eGameStates::GameTimeOver);
    }
    if (engine::ScreenText* text = clock._timeText.get())
        text->setText(std::to_string(static_cast<long long>(mTimetoShow)));
}

void GameManager::startClock() {
    TimeModeController& clock = _TimeModeController;
    clock.StartTime = static_cast<float>(time().time());
    clock.Timer = 0;
    mTimetoShow = std::floor(clock.TotalTimeAvailable);
    setProgressBarTarget(clock, 1.f);
    if (engine::ScreenText* text = clock._timeText.get())
        text->setText(std::to_string(static_cast<long long>(mTimetoShow)));
}

void GameManager::noteTimeGameStart() {
    if (!restartingTimeGame_) timeGameAllowance_ = _TimeModeController.TotalTimeAvailable;
}

void GameManager::TimeModeTimeOverEvent() {
    IMatchHost* host = GUIHost();
    if (!host) return;
    host->LoadScreen("TimeOverPopupDisplay");
    const std::uint64_t round = roundSerial_;
    invoke(2.0, [this, round] {
        if (round != roundSerial_ || _eGameStatesType != eGameStates::GameTimeOver) return;
        if (IMatchHost* h = GUIHost()) h->LoadScreen("TimeModeGameOverScreen");
    });
}

void GameManager::addedTimeResetTimeMode(float timeToBeAdded) {
    if (_GAMEMODE == GAMEMODE::TIMEBASED && _eGameStatesType == eGameStates::GameTimeOver) {
        restartTimeGame(timeToBeAdded, true);
        return;
    }
    _TimeModeController.TotalTimeAvailable = timeToBeAdded;
    startClock();
}

void GameManager::ResetTimeModeGamePlay() {
    engine::logLine("reset Time Mode");
    if (_GAMEMODE != GAMEMODE::TIMEBASED || _eGameStatesType != eGameStates::GameTimeOver) return;
    restartTimeGame(timeGameAllowance_ > 0 ? timeGameAllowance_ : _TimeModeController.TotalTimeAvailable, false);
}

void GameManager::restartTimeGame(float allowance, bool keepScore) {
    // Time over took the round out of play (the figures stopped, street objects left on GameOver): the round
    // clears itself away as on a replay and starts again from fresh copies, as the first one did.
    const int score = _iScore, balls = _BallThrownCount;
    EventManager::GameReplayTrigger();
    ResetAllGameManagerValue();
    if (keepScore) {
        _iScore = CurrentScore = score;
        _BallThrownCount = balls;
    } else {
        CurrentScore = 0;
    }
    setEnabled(true);
    pausedAt_ = -1;
    _TimeModeController.TotalTimeAvailable = allowance;
    startClock();
    InstantiateCountry();
    if (ScoreSeparator* display = scoreSeparator(); display && _iScore > 0) display->arangeScore(_iScore);
    RemainingBallCalculation();
    restartingTimeGame_ = true;
    UpdaatingGameStates(eGameStates::GameStart);
    restartingTimeGame_ = false;
}

}  // namespace game
