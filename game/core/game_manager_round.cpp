// The match controller's round account: score and multiplier, balls granted and bowled, the power-up stock,
// the objective test after every score, the won round's remaining-ball bonuses, bat bonus and stars, and the
// achievement counters checked when a round ends.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/core/score_separator.h"
#include "game/play/ball_script_test.h"

namespace game {

// ---- counters that also count achievements ----

void GameManager::Orlando1ChainhitStatus(int v) {
    Orlando1ChainhitCount += v;
    SetAchievementOrlando();
}

void GameManager::ArchChainhitStatus(int v) {
    ArchChainhitCount += v;
    SetAchievementOrlando();
}

// ---- score ----

void GameManager::scoreStatus(int v) {
    // Once the result screen is up, a stray hit must not change the score it shows.
    if (scoreClosed_) return;
    const std::int64_t sum = static_cast<std::int64_t>(_iScore) + static_cast<std::int64_t>(v) * ScoreMultiplier;
    _iScore = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    CurrentScore = _iScore;
    // An armed power-up is spent once its ball has scored; the run-up's 0 clears any armed type too.
    SetPowerUpType(POWERUPTYPE::NOTHING);
    if (_GAMEMODE == GAMEMODE::TIMEBASED) {
        const engine::ScreenText* text = _TimeModeController._ScoreText.get();
        engine::SceneObject* mesh = _TimeModeController._ScoreMesh.get();
        if (text && !text->text().empty() && mesh) showOnTextMesh(*mesh, std::to_string(_iScore));
    }
    // The street's score board counts in both modes (against the clock it would otherwise stand at 0).
    if (ScoreSeparator* display = scoreSeparator()) display->arangeScore(_iScore);
    if (_eGameStatesType == eGameStates::GameRunning) {
        BallCountCalculation();
    } else if (roundLostPending_ && _eGameStatesType == eGameStates::GameRoundOff) {
        // The balls have run out, but the last ball (or what it set off) is still scoring: a met objective
        // still wins, so the result follows the score the player sees.
        mbLevelCheckCondition = LevelFailedAchievedCalculation();
        if (!mbLevelCheckCondition) roundLostPending_ = false;
    }
}

// ---- round end ----

bool GameManager::BallCountCalculation() {
    // The time mode has no ball account and no objective: balls are unlimited and only the clock ends play.
    if (_GAMEMODE == GAMEMODE::TIMEBASED) return mbLevelCheckCondition;
    bool notMet;
    if (_BallThrownCount == CurrentLevelBallCountValue) {
        UpdaatingGameStates(eGameStates::GameRoundOff);
        playersGameOver(false);
        notMet = LevelFailedAchievedCalculation();
        mbLevelCheckCondition = notMet;
        if (notMet) {
            if (IMatchHost* host = GUIHost()) host->ShowRoundFinishedPopup();
            roundLostPending_ = true;
            const std::uint64_t round = roundSerial_;
            invoke(1.0, [this, round] { finishLostRound(round, 1.0); });
        }
    } else {
        notMet = LevelFailedAchievedCalculation();
        mbLevelCheckCondition = notMet;
    }
    return notMet;
}

bool GameManager::LevelFailedAchievedCalculation() {
    const LevelsDetails* level = currentLevelDetails();
    if (!level) return true;
    const ObjectiveResult r = evaluateObjective(*level, *this, CurrentScore, _iScore);
    if (!r.known) return true;
    mvCurrentValue1 = r.counts[0], mvValueToCheck1 = r.targets[0];
    mvCurrentValue2 = r.counts[1], mvValueToCheck2 = r.targets[1];
    mvCurrentValue3 = r.counts[2], mvValueToCheck3 = r.targets[2];
    mvCurrentValueCheck01 = r.checks[0], mvCurrentValueCheck02 = r.checks[1];
    mvCurrentValueCheck03 = r.checks[2], mvCurrentValueCheck04 = r.checks[3];
    _ProgressionOfLevel = r.progress;
    if (!r.met) return true;
    GeneratePopUp();
    return false;
}

void GameManager::GeneratePopUp() {
    UpdaatingGameStates(eGameStates::GameRoundOff);
    playersGameOver(true);
    ScoreMultiplier = 1;  // the remaining-ball bonuses are not multiplied
    // The banner reads the result as soon as it appears.
    mbLevelCheckCondition = false;
    if (IMatchHost* host = GUIHost()) host->ShowRoundFinishedPopup();
    miRemainingBall = CurrentLevelBallCountValue - _BallThrownCount;
    const std::uint64_t round = roundSerial_;
    if (miRemainingBall <= 0) {
        invoke(1.0, [this, round] {
            if (round == roundSerial_) finishRound();
        });
        return;
    }
    for (int i = 0; i < miRemainingBall; ++i) {
        mfWaitingTimeForNextScore += mfDiffForNextScoreToShow;
        const bool last = i == miRemainingBall - 1;
        invoke(mfWaitingTimeForNextScore, [this, round, last] {
            if (round == roundSerial_) awardRemainingBall(last);
        });
    }
}

void GameManager::awardRemainingBall(bool last) {
    createDirectScore(miScoreForIndividualRemainingBall, mnPosToCreatScore);
    _BallThrownCount += 1;
    RemainingBallCalculation();
    if (last) finishRound();
}

bool GameManager::ballInPlay() const {
    for (const BallScriptTest* ball : scene().findComponents<BallScriptTest>())
        if (!ball->destroyed() && !ball->object().destroyRequested()) return true;
    return false;
}

void GameManager::finishLostRound(std::uint64_t round, double waited) {
    // A replay or a win since then has taken the round over.
    if (round != roundSerial_ || !roundLostPending_) return;
    // Some hits move a counter without adding points (a treasure box let go by the ship): the objective is
    // asked again each time the result waits, so a met one still wins.
    mbLevelCheckCondition = LevelFailedAchievedCalculation();
    if (!mbLevelCheckCondition) {
        roundLostPending_ = false;
        return;
    }
    // A struck ball lives 2 s and a bowled one soon passes the batsman; the result waits for it (with a bound,
    // so a ball stuck somewhere cannot hold the round open).
    constexpr double kStep = 0.1, kLongestWait = 4.0;
    if (ballInPlay() && waited < kLongestWait) {
        invoke(kStep, [this, round, waited] { finishLostRound(round, waited + kStep); });
        return;
    }
    roundLostPending_ = false;
    finishRound();
}

void GameManager::finishRound() {
    scoreClosed_ = true;
    StarCalculation();
    if (IMatchHost* host = GUIHost()) host->ShowLevelResult();
}

void GameManager::StarCalculation() {
    if (mbLevelCheckCondition || starsRecorded_) return;
    const LevelsDetails* level = currentLevelDetails();
    if (!level) return;
    starsRecorded_ = true;
    SucessCurrentScore = CurrentScore;
    const WonRoundScore w = scoreWonRound(*level, CurrentScore, batScorePercentage());
    BatBonus = w.batBonus;
    CurrentScore = w.finalScore;
    IMatchHost* host = GUIHost();
    if (!host) return;
    if (w.stars > 0) host->SetStarAchievedValue(w.stars);
    host->LevelScoreAchieved(CurrentScore);
}

// ---- balls ----

void GameManager::RemainingBallCalculation() {
    if (_GAMEMODE == GAMEMODE::TIMEBASED) {
        // Balls are unlimited against the clock: its ball mesh (else the street's ball board) counts the
        // balls bowled.
        engine::SceneObject* mesh = _TimeModeController._BallCountMesh.get();
        if (!mesh) mesh = _LevelHudHandler._BallCountMesh.get();
        if (mesh) showOnTextMesh(*mesh, std::to_string(_BallThrownCount));
        return;
    }
    if (engine::SceneObject* mesh = _LevelHudHandler._BallCountMesh.get())
        showOnTextMesh(*mesh, std::to_string(CurrentLevelBallCountValue - _BallThrownCount));
}

void GameManager::AddBall(int NoOfBall) {
    CurrentLevelBallCountValue += NoOfBall;
    ExtraBallhitCount += NoOfBall;
    RemainingBallCalculation();
}

// ---- power-ups ----

void GameManager::SettingNextBallPowerUp(POWERUPTYPE CurrentPowerUpType) {
    if (CurrentPowerUpType == POWERUPTYPE::SPLITTER && miSplitterCountLevel > 0) {
        --miSplitterCountLevel;
        SetPowerUpType(POWERUPTYPE::SPLITTER);
        SplitterhitCount += 1;
        SetAchievementSplitter();
    } else if (CurrentPowerUpType == POWERUPTYPE::BOMB && miBombAvailableCountLevel > 0) {
        --miBombAvailableCountLevel;
        SetPowerUpType(POWERUPTYPE::BOMB);
        BombhitCount += 1;
        SetAchievementBomb();
    }
}

void GameManager::GetScoreMultiplier() {
    const POWERUPTYPE type = SetPowerUpType();
    if (type == POWERUPTYPE::BOMB) mStrPowerUpType = "BOMB";
    else if (type == POWERUPTYPE::SPLITTER) mStrPowerUpType = "SPLITTER";
    else return;
    if (IMatchHost* host = GUIHost()) host->LoadPopUpScreen("PowerUpTypeScreen");
}

// ---- achievements ----

void GameManager::SetAchievementOrlando() {
    ++OrlandoAchievementCount;
    if (engine::Store* s = context().store) s->setInt("OrlandoAchievementCount", OrlandoAchievementCount);
}

void GameManager::SetAchievementBomb() {
    ++BombAchievementCount;
    if (engine::Store* s = context().store) s->setInt("BombAchievementCount", BombAchievementCount);
}

void GameManager::SetAchievementSplitter() {
    ++SplitterAchievementCount;
    if (engine::Store* s = context().store) s->setInt("SplitterAchievementCount", SplitterAchievementCount);
}

void GameManager::CheckAchievement() {
    engine::Store* store = context().store;
    if (!store) return;
    IMatchHost* host = GUIHost();
    auto report = [&](const char* flag, bool reached, const char* id) {
        if (store->getInt(flag) == 1 || !reached) return;
        if (host) host->SendAchievement(id);
        store->setInt(flag, 1);
    };
    report("500000Score", CurrentScore > 499999, "1");
    report("Orlando", store->getInt("OrlandoAchievementCount") >= 50, "5");
    report("Bomb", store->getInt("BombAchievementCount") >= 50, "7");
    report("Splitter", store->getInt("SplitterAchievementCount") >= 50, "6");
}

void GameManager::RateApp() {
    if (IMatchHost* host = GUIHost()) host->RateApplication();
}

}  // namespace game
