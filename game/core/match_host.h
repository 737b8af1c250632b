#pragma once
// What the match controller asks of the interface controller: screens, input, the round-end flow, the
// level being played and the progress record. GUIHandler implements it in the full game; HeadlessMatchHost
// stands in without screens. The implementation is a component; the match controller finds it beside itself.
#include <string>

#include "game/core/levels_details.h"

namespace game {

class IMatchHost {
public:
    virtual ~IMatchHost() = default;

    /// Main screen slot: load a screen by name; switch its input off and on.
    virtual void LoadScreen(const std::string& screenName) = 0;
    virtual void DisableInput() = 0;
    virtual void EnableInput() = 0;
    /// In-play pop-up slot: load a pop-up by name ("PowerUpTypeScreen", "ObjectivePopupScreen").
    virtual void LoadPopUpScreen(const std::string& screenName) = 0;
    /// "open" shows the menu backdrop (unless shown); any other text closes it.
    virtual void createBGState(const std::string& state) = 0;
    /// Round-end banner (disables main-slot input).
    virtual void ShowRoundFinishedPopup() = 0;
    /// Won or lost screen by the match controller's mbLevelCheckCondition; closes the banner.
    virtual void ShowLevelResult() = 0;
    /// Records the stars of a won level and credits its coins; then the pack-star achievements run.
    virtual void SetStarAchievedValue(int miStarvalue) = 0;
    /// Records the final score of a won level when it beats the stored best.
    virtual void LevelScoreAchieved(int miScore) = 0;

    /// Level number being played (1-90) and the chosen level.
    virtual int miCurrentLevel() const = 0;
    virtual void miCurrentLevel(int level) = 0;
    virtual void _ClickedLevelIndex(int level) = 0;
    /// Bombs and splitters the level starts with (granted plus bought).
    virtual int CurrentBombPowerUpCount() const = 0;
    virtual int CurrentSplitterpowerUpCount() const = 0;
    /// Record of the level in play (the level object's current details); nullptr when no level is set.
    virtual const LevelsDetails* currentLevelDetails() const = 0;

    /// Host platform requests: report an achievement by identifier; offer the rating prompt.
    virtual void SendAchievement(const std::string& identifier) = 0;
    virtual void RateApplication() = 0;
};

}  // namespace game
