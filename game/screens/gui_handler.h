#pragma once
// GUIHandler: the interface controller of the game scene. It sits beside the match controller and connects it
// with the screens: it holds the screen slots, answers pause, resume, replay and quit, starts the chosen level
// (street, figures, level object, balls, tutorial), shows and hides the modal pop-ups and the round-end
// banner, keeps every coin counter on screen current, and owns the level catalogue with its stored progress.
// It records every finished round in the run report. Reached as GUIHandler::instance, or as the match
// controller's host.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/core/level_progress.h"
#include "game/core/levels_details.h"
#include "game/core/match_host.h"

namespace game {

class GameManager;
class ScreenManager;
class GamePlayHUDScreenManager;
class ShopScreenManager;

/// Where the shop was opened from.
enum class eShopCalledScreen : int { MainMenu = 0, NotEnoughCoins = 1 };

class GUIHandler : public engine::Component, public IMatchHost {
public:
    static inline engine::Ref<GUIHandler> instance;

    // ---- data, in declaration order ----
    engine::TemplateRef _BgScreen;                                    ///< menu backdrop (optional)
    engine::TemplateRef _PauseScreenManagerPref{"PauseScreenSlot"};   ///< pause screen with its own slot
    engine::Ref<engine::SceneObject> LevelSelectionScreen, PackSelectionScreen, LevelLoadingScreen;
    engine::Ref<ScreenManager> _MainScreenManager, _PopUpScreenManager, _InstructionScreenManager;
    engine::Ref<ScreenManager> _GamePopUpScreenManager;  ///< in-play pop-ups (objective, power-up)
    engine::TemplateRef _RoundFinishScreenManager{"RoundFinishedPopupSlot"};  ///< round-end banner
    engine::Ref<engine::SceneObject> _RoundFinishedScreenManagerRef;
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<engine::SceneObject> _BgScreenRef, gPauseScreenManagerRef;
    int CurrentBombPowerUpCount_ = 0, CurrentSplitterpowerUpCount_ = 0;
    int miCurrentPack = 0;
    int miScoreLevel = 0, miStarLevel = 0, miCoinLevel = 0;
    engine::TemplateRef _TutorialArrowObj;
    engine::Ref<engine::SceneObject> _CreatedTutorialObj;
    int _LoadedPackForLockingState = 0;
    engine::Ref<GamePlayHUDScreenManager> _GamePlayHUDManager;
    engine::Ref<ScreenManager> _PlayerCustomizationSubScreenManager;
    engine::Ref<ShopScreenManager> sShopScreenManager;  ///< the live shop screen
    eShopCalledScreen _ShopCalledScreen = eShopCalledScreen::MainMenu;
    int SAPackStarAchievement = 0, WIPackStarAchievement = 0, INDPackStarAchievement = 0;
    engine::TemplateRef BonusCamera;
    bool mbIsAnimating = false;
    engine::Ref<ScreenManager> sSubScreenManagerToDisable, mBonusScreenManagerToDisable;
    std::vector<engine::Ref<engine::ScreenText>> _CoinCountList;
    int mnCoinStatus = -1;
    /// Slots made when the scene has none: "MainScreenManager", "PopUpScreenManager",
    /// "InstructionScreenManager", "GamePopUpScreenManager".
    engine::TemplateRef _ScreenSlotsTemplate{"GameScreenSlots"};
    engine::TemplateRef _LoadingCover{"LoadingCover"};  ///< shown while a button moves the game on
    engine::Ref<engine::SceneObject> _LoadingCoverRef;   ///< the cover up now
    std::string mStrLevelsFolder = "levels";

    // ---- lifecycle ----
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

    // ---- events ----
    void OnPauseButoonPress();
    void OnResumeButtonEvent();
    void Replay();
    void Quit();

    // ---- navigation ----
    void createBGState(const std::string& state) override;
    void LoadTimeGamePlay();
    void gotoTimeGamePlay();
    void gotoLevelGamePlay();
    void replayagain();
    void GoToNextLevel();
    void setSceneIndex(int index);
    void createLevelLoadingScreen();
    void EnableLevelSelectionScreen();
    void ShowRoundFinishedPopup() override;
    void ShowLevelResult() override;
    void CreateBatsCustomization();
    void createPlayerCustomization();
    void closeCustomization();
    void GenratePopUp(ScreenManager* mScreenManagerToDiasble);
    /// Whether the pop-up slot can show the not-enough-coins pop-up (a slot that cannot must not be made modal).
    bool canShowNotEnoughCoins() const { return slotHasScreen(_PopUpScreenManager.get(), "NotEnoughCoinScreen"); }
    /// Whether `slot` lists the screen `name` and its template exists.
    bool slotShows(const ScreenManager* slot, const std::string& name) const { return slotHasScreen(slot, name); }
    void EnableScreenManager();
    ScreenManager* readScreenManagerToDisable() const { return sSubScreenManagerToDisable.get(); }
    void LoadShopFromNotEnoughCoinsPopUp();
    void createBonusScreen(ScreenManager* sScreenManager);
    void closeBonusScreen();
    void createBonusScreenFromBonus();
    void closeBonusScreenFromBonus();
    void LoadInsructionScreen();
    void createTutorial();
    /// The main menu's listening opt-out pop-up ("OptOutPOpUp"); `onClosed` gives the menu its buttons back.
    void openOptOutPopUp(std::function<void()> onClosed);
    /// The diagnostics screen ("Test") over the main slot, whose taps wait until it closes.
    void openDiagnostics();
    /// Whether this is a development build (built with STREET_DEVELOPMENT_BUILD defined, or run with
    /// STREET_DEVELOPMENT=1): the main menu then offers the diagnostics screen.
    static bool isDevelopmentBuild();
    void destroyTutorialArrow();
    /// Opens level `levelNumber` the way the level selection does (chosen level, then play).
    void openLevel(int levelNumber);
    /// The main menu, or, while the game has none, the loaded-level screen of the level to play next.
    void loadMainMenu();
    /// A copy of the loading cover, when one is set.
    void showLoadingCover();
    /// A round has begun on the HUD: its end will be recorded once.
    void noteRoundStarted() { roundRecorded_ = false; }

    // ---- level read-outs (the chosen level unless an index is passed) ----
    std::string getObjectiveforPackSelection(int levelindex) const;
    std::string getStarsAchievedTexture(int levelindex) const;
    std::string getObjectiveforLevelSelction() const;
    int getLevelIndexToShowinLevelSelection() const;
    int getBallsAvailableInLevelSelection() const;
    int getBestScoreInLevel() const;
    int GetStarAchievedValue() const;
    int GetBombAvailableInLevelSelection();
    int GetSplitterAvailableInLevelSelection();
    int getBombAvailableToBuyInLevelSelection() const;
    int getSplitterAvailableToBuyInLevelSelection() const;
    void AddBombPowerUp() { ++CurrentBombPowerUpCount_; }
    void AddSplitterPowerUp() { ++CurrentSplitterpowerUpCount_; }
    std::string getObjectiveInLevelLoadingScreen() const;
    std::string getObjectiveInPauseScreen() const;
    std::string getObjectiveInGamePlayHUD() const;
    int NextLevelIndex() const { return currentLevel_; }
    int LevelIndexStatus() const { return clickedLevel_; }
    void LevelIndexStatus(int level) { clickedLevel_ = level; }
    int PackIndex() const { return miCurrentPack; }
    int CurrentLevelStarAchieved() const { return miStarLevel; }
    int CurrentLevelCoin() const { return miCoinLevel; }
    void CurrentLevelCoin(int coins);
    int CurrentScoreLevelSuccess() const { return miScoreLevel; }
    void IncrementLevelIndex() { clickedLevel_ = currentLevel_ = currentLevel_ + 1; }

    // ---- catalogue operations ----
    void InitPrefsValue(int dataInDevice);
    void CheckPrevPackStars();
    void checkForPackStatus();
    void AssignPrefsValue();
    void SetStarAchievedValue(int miStarvalue) override;
    void LevelScoreAchieved(int miScore) override;
    void SettingStausToLevel();
    /// Buys the pack on the locked screen (_LoadedPackForLockingState): stores its unlock, recounts the lock
    /// states, takes the price and selects the pack's tab on the level selection. False when coins are short.
    bool BuyPack();
    /// Selects tab `position` (0..2) on the open level selection, if any.
    void selectPackTab(int position);
    int GetPlayCoinRequired() const;
    int GetReplayCoinRequired() const;
    int GetNextLevelPlayCoinRequird();
    void PackStarAchievement();
    void AchievementUnlockAllPack();
    LevelCatalogueData& catalogue() { return catalogue_; }
    LevelProgress* progress() { return progress_.get(); }

    // ---- coin counters ----
    void addCoinTextsObjects(engine::SceneObject* obj);
    void removeCoinTextsObjects(engine::SceneObject* obj);
    void CheckCoinStatus();
    void ShowLessCoinsEffect();

    // ---- IMatchHost ----
    void LoadScreen(const std::string& screenName) override;
    void DisableInput() override;
    void EnableInput() override;
    void LoadPopUpScreen(const std::string& screenName) override;
    int miCurrentLevel() const override { return currentLevel_; }
    void miCurrentLevel(int level) override { currentLevel_ = level; }
    void _ClickedLevelIndex(int level) override { clickedLevel_ = level; }
    int CurrentBombPowerUpCount() const override { return CurrentBombPowerUpCount_; }
    int CurrentSplitterpowerUpCount() const override { return CurrentSplitterpowerUpCount_; }
    const LevelsDetails* currentLevelDetails() const override;
    void SendAchievement(const std::string& identifier) override;
    void RateApplication() override;

    GameManager* gameManager() const;
    /// The record of level `levelNumber`, or nullptr.
    const LevelsDetails* levelRecord(int levelNumber) const;

private:
    void findSlots();
    void startChosenLevel(bool resumeBetween);
    void setLevelBallCountValue(const LevelsDetails& level);
    void recordRound(const char* result);
    /// Starts what a level-loading screen would start, when the main slot has none (next frame, once the
    /// round just left has been cleared away).
    void startWithoutLoadingScreen(bool next);
    /// A restart of a time game (the pause screen's Restart): the figures again, with the game's first allowance.
    void restartTimeGame();
    void prepareTimeGame();  // no level, no power-ups, a fresh round record; street and figures placed
    bool slotHasScreen(const ScreenManager* slot, const std::string& name) const;

    LevelCatalogueData catalogue_;
    std::unique_ptr<LevelProgress> progress_;
    int currentLevel_ = 0, clickedLevel_ = 1;
    enum class Pending { None, Next, Replay, Open, TimeGame };
    Pending pending_ = Pending::None;
    long pendingFrame_ = -1;
    bool roundRecorded_ = false;
};

}  // namespace game
