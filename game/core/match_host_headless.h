#pragma once
// The interface controller's stand-in for runs without screens (headless runs, the level bot, tests): it
// keeps the level catalogue and its stored progress, starts levels and time games the way the level-loading
// and level-loaded screens do, records every finished round in the run report and logs it, and with
// mbAutoContinue goes on to the next level by itself. Sits beside the GameManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/level_progress.h"
#include "game/core/levels_details.h"
#include "game/core/match_host.h"

namespace game {

class GameManager;

class HeadlessMatchHost : public engine::Component, public IMatchHost {
public:
    std::string mStrLevelsFolder = "levels";  ///< catalogue folder under assets/
    bool mbAutoContinue = false;  ///< after a result, go on to the next level (also set by --autoplay)
    float mfLoadedScreenTime = 1.5f;  ///< seconds the level-loaded screen stands before the round starts
    float mfHudEntryTime = 0.5f;      ///< seconds from the start until bowling begins (the HUD's entry)
    float mfResultScreenTime = 1.0f;  ///< seconds from the result until its screen has entered

    int _ClickedLevelIndex() const { return clickedLevel_; }
    int CurrentLevelStarAchieved() const { return lastStars_; }  ///< stars of the last result
    int CurrentLevelCoin() const { return lastCoins_; }          ///< coins of the last result
    const std::vector<std::string>& screensShown() const { return screens_; }  ///< main and pop-up slots
    std::vector<std::string> achievementsSent;
    int rateRequests = 0;
    /// The catalogue and its progress (empty catalogue when the level files could not be read).
    LevelCatalogueData& catalogue() { return catalogue_; }
    LevelProgress* progress() { return progress_.get(); }

    /// Level start as the level-loading screen does it: street, figures, balls, power-ups; then the round
    /// starts after the level-loaded screen's time.
    void startLevel(int levelNumber);
    /// A time-based game: street and figures, then the round starts after the level-loaded screen's time.
    void startTimeGame();

    // IMatchHost
    void LoadScreen(const std::string& screenName) override;
    void DisableInput() override { inputEnabled_ = false; }
    void EnableInput() override { inputEnabled_ = true; }
    bool inputEnabled() const { return inputEnabled_; }
    void LoadPopUpScreen(const std::string& screenName) override;
    void createBGState(const std::string& state) override { backdrop_ = state == "open"; }
    void ShowRoundFinishedPopup() override;
    void ShowLevelResult() override;
    void SetStarAchievedValue(int miStarvalue) override;
    void LevelScoreAchieved(int miScore) override;
    int miCurrentLevel() const override { return currentLevel_; }
    void miCurrentLevel(int level) override { currentLevel_ = level; }
    void _ClickedLevelIndex(int level) override { clickedLevel_ = level; }
    int CurrentBombPowerUpCount() const override { return bombs_; }
    int CurrentSplitterpowerUpCount() const override { return splitters_; }
    const LevelsDetails* currentLevelDetails() const override;
    void SendAchievement(const std::string& identifier) override;
    void RateApplication() override;

    void awake() override;
    void start() override;
    void fields(engine::Fields& f) override;

private:
    GameManager* manager() const;
    void beginRound();
    void recordRound(const char* result);

    LevelCatalogueData catalogue_;
    std::unique_ptr<LevelProgress> progress_;
    std::vector<std::string> screens_;
    int currentLevel_ = 0, clickedLevel_ = 0;
    int bombs_ = 0, splitters_ = 0;
    int lastStars_ = 0, lastCoins_ = 0;
    bool inputEnabled_ = true, backdrop_ = false;
};

}  // namespace game
