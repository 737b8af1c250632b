#pragma once
// GameManager: the hub of a match. It places the street, batsman and bowler, owns the match state, reads the
// swipe while the match runs, keeps the score, ball account, hit counters and power-up stock of the round,
// runs the time-mode clock and decides when a round is over. One lives on the game's main object for the
// whole run; everything reaches it through GameManager::instance.
// Longer than most headers: the match controller's data and its ~70 counter and score properties are the
// contract every street object, bonus object, screen and the bowler code against.
//
// Property shape: every "...Status" property (and the other properties of the controller) is a pair of
// overloads: `int ClockhitStatus() const` reads, `void ClockhitStatus(int v)` writes. A write of a counter
// property ADDS v (street objects write 1 per hit). scoreStatus(v) adds v x ScoreMultiplier.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/core/level_objective.h"
#include "game/core/match_host.h"
#include "game/core/match_types.h"
#include "game/core/time_mode_controller.h"
#include "game/play/match_pause_hold.h"

namespace game {

class ScreenManager;
class DataSaveDevice;
class PlayerAnimControll;
class BonusObjectsCreator;
class BowlerController;
class PowerUpController;
class GUIHandler;
class PlayerManager;
class AchievementManager;
class FPS;
class LevelsHandler;
class InputHandler;
struct ScoreSeparator;

class GameManager : public engine::Component, public HitCounters {
public:
    GameManager();
    ~GameManager() override;

    // ---- data, in declaration order ----
    engine::Ref<ScreenManager> PopUpScreenManager;  ///< scene; unused while the host owns the pop-up slot
    static inline engine::Ref<GameManager> instance;  ///< the single instance, set at creation
    swipeStatus _swipeStatus = swipeStatus::None;
    eGameStates _eGameStatesType = eGameStates::GameStart;
    COUNTRY _eCOUNTRY = COUNTRY::SA;  ///< set before a match, or detected at creation (CheckBuild)
    std::vector<CountryStatus> _CountryStatus;  ///< scene; index 2 is India
    engine::Ref<DataSaveDevice> _scrDataSaveDevice;       ///< sibling
    engine::Ref<PlayerAnimControll> _sPlayerAnimControll;  ///< batsman of the current match
    engine::Ref<BonusObjectsCreator> _sBonusObjectsCreator;  ///< scene
    engine::Ref<BowlerController> _sBowlerController;      ///< bowler of the current match
    engine::Ref<engine::SceneObject> _tswipeEndPos;        ///< scene; the aim marker placed by the swipe
    engine::Ref<PowerUpController> sPowerUpController;     ///< sibling
    engine::TemplateRef BatsmanTemplate, BowlerTemplate;   ///< scene; copied once per match
    engine::TemplateRef WIStreetTemplate, SAStreetTemplate, IndiaStreetTemplate;  ///< scene; one per match
    engine::Ref<engine::SceneObject> _instantiatedCountry;  ///< the street in play
    bool _bswipedBat = false;  ///< a swung stroke may still strike the ball
    /// The interface controller: the sibling component implementing IMatchHost (GUIHandler, or
    /// HeadlessMatchHost). Found at creation; GUIHost() gives the interface.
    engine::Ref<engine::Component> _sGUIHandler;
    engine::Ref<PlayerManager> scrPlayerManager;          ///< sibling
    engine::Ref<AchievementManager> scrAchievementManager;  ///< sibling
    engine::Ref<FPS> sFPS;                                ///< sibling frame-rate meter, when there is one
    engine::Ref<LevelsHandler> sLevelHandler;  ///< level object of the current level; set by the host
    LEVELHUDHANDLER _LevelHudHandler;          ///< scene
    bool _isOptOut = false;
    int _iScore = 0;
    // (the 33 hit counters and ScoreMultiplier come from HitCounters)
    int miBombAvailableCountLevel = 0, miSplitterCountLevel = 0;  ///< power-up stock of the round
    int OrlandoAchievementCount = 0, SplitterAchievementCount = 0, BombAchievementCount = 0,
        BonusSpinAchievementCount = 0;  ///< lifetime counters, mirrored in the store
    int _BallThrownCount = 0;           ///< balls bowled this round
    OBJECTSTORAGECLASS ObjectsForHitting;
    engine::Ref<InputHandler> _sInputHandler;  ///< sibling
    engine::Ray rayToEndPos;                   ///< swipe scratch (cast results are locals of the swipe code)
    float Projectileangle = 0;                 ///< degrees, launch angle of the last stroke
    engine::Vec3 vswipeStartPos{0, 0, 0}, vswipeEndPos{0, 0, 0}, vswipeDelta{0, 0, 0}, _vworldPos{0, 0, 0};
    engine::Ref<engine::SceneObject> BallToHit;
    GAMEMODE _GAMEMODE = GAMEMODE::LEVELBASED;
    TimeModeController _TimeModeController;  ///< scene; clock of the time mode
    float mTimetoShow = 0;                   ///< whole seconds left in the time mode
    bool _IsTutorialEnabled = true, _IsTutorialCreated = false;
    std::string mStrPowerUpType;            ///< "BOMB" or "SPLITTER" for the power-up pop-up
    bool mbLevelCheckCondition = true;      ///< last objective test: true = not (yet) met
    std::string MainScreenPreviousScreen, PreviousScreenSubScreen;  ///< not used by the match
    int CurrentScore = 0;                   ///< score for stars and achievements (+ bat bonus when won)
    int CurrentLevelBallCountValue = 0;     ///< balls granted this round
    float mfWaitingTimeForNextScore = 0.1f;  ///< s, delay of the next remaining-ball bonus (0.2 after a reset)
    float mfDiffForNextScoreToShow = 0.5f;   ///< s, spacing of those bonuses (0.3 after a reset)
    int miScoreForIndividualRemainingBall = 10000;
    engine::Vec3 mnPosToCreatScore{0.8f, 0.2f, 0};  ///< viewport position of those pop-ups
    float _ProgressionOfLevel = 0;  ///< percent towards the objective
    bool DoBoostAnimations = false;  ///< slow device: animations sped up
    float mfDeltaSwipe = 0, mfDelatNeeded = 30;  ///< pixels: last swipe, shortest that counts
    bool CheckBuild = true;  ///< true: the street is already in the scene; false: copied per match
    /// Street controller (a StreetScoreDisplay) whose digit display shows the level-mode score.
    engine::Ref<engine::Component> mScoreSeparator;
    int miRemainingBall = 0, BatBonus = 0, SucessCurrentScore = 0;
    float mvCurrentValue1 = 0, mvValueToCheck1 = 0, mvCurrentValue2 = 0, mvValueToCheck2 = 0,
          mvCurrentValue3 = 0, mvValueToCheck3 = 0;
    float mvCurrentValueCheck01 = 0, mvCurrentValueCheck02 = 0, mvCurrentValueCheck03 = 0,
          mvCurrentValueCheck04 = 0;
    int mirateApp = 0;

    // ---- lifecycle ----
    void awake() override;  ///< creation: instance, events, siblings, achievement counters, street detection
    void update() override;  ///< only while GameRunning: swipe, then the time-mode clock
    void onDestroy() override;
    void fields(engine::Fields& f) override;

    // ---- state and flow ----
    /// The only way to change the state: stores `s`, then performs its entry (see the state table).
    void UpdaatingGameStates(eGameStates s);
    /// Places street (unless CheckBuild), batsman and bowler; before every level or time game.
    void InstantiateCountry();
    /// GameStart: adds the level's bought/free power-ups to the stock and starts the 1 s wait.
    void InstantiateElements();
    /// Waits `_fWaitingTime` s; then, if still GameStart, GameRunning (no event) and the clock starts.
    engine::Routine _enableGame(float _fWaitingTime);
    void Pause();   ///< Pause listener: per-frame step off
    void Resume();  ///< Resume listener: per-frame step on
    void Quit();    ///< Quit listener: step on, round reset
    void ReplayLevel();  ///< entry to GameReplay
    void NextLevel();    ///< entry to GameNextLevel
    /// Round reset: score, balls, stock, progress, counters, multiplier; pop-up timings become 0.2 / 0.3 s.
    void ResetAllGameManagerValue();
    /// Frame rate below 40: boost batsman, bowler and later balls.
    void checkForFps();
    /// Measured frames per second (the sibling meter's, else the controller's own running measure).
    float measuredFps() const;
    void TimeModeTimeOverEvent();  ///< time over: "TimeOverPopupDisplay", 2 s later "TimeModeGameOverScreen"
    /// More time after time over: play goes on with the score and balls so far, in a fresh street, and the
    /// clock restarts with exactly `timeToBeAdded` seconds (not added to what was left). During play it only
    /// restarts the clock.
    void addedTimeResetTimeMode(float timeToBeAdded);
    /// Retry after time over: logs "reset Time Mode" and starts a new time game (score and balls 0, the
    /// allowance the game began with, a fresh street). Nothing else in other states.
    void ResetTimeModeGamePlay();
    /// The allowance the current time game began with (what a retry grants).
    float timeGameAllowance() const { return timeGameAllowance_; }

    // ---- hit counter properties (read: the count; write: adds) ----
    int ClockhitStatus() const { return ClockhitCount; }
    void ClockhitStatus(int v) { ClockhitCount += v; }
    int Orlando1ChainhitStatus() const { return Orlando1ChainhitCount; }
    void Orlando1ChainhitStatus(int v);  ///< also counts an Orlando achievement
    int Orlando2ChainhitStatus() const { return Orlando2ChainhitCount; }
    void Orlando2ChainhitStatus(int v) { Orlando2ChainhitCount += v; }
    int GellatoChainhitStatus() const { return GellatoChainhitCount; }
    void GellatoChainhitStatus(int v) { GellatoChainhitCount += v; }
    int BlimphitStatus() const { return BlimphitCount; }
    void BlimphitStatus(int v) { BlimphitCount += v; }
    int ArchChainhitStatus() const { return ArchChainhitCount; }
    void ArchChainhitStatus(int v);  ///< also counts an Orlando achievement
    int CablecarhitStatus() const { return CablecarhitCount; }
    void CablecarhitStatus(int v) { CablecarhitCount += v; }
    int BillhitStatus() const { return BillhitCount; }
    void BillhitStatus(int v) { BillhitCount += v; }
    int CarhitStatus() const { return CarhitCount; }
    void CarhitStatus(int v) { CarhitCount += v; }
    int BombHitStatus() const { return BombhitCount; }
    void BombHitStatus(int v) { BombhitCount += v; }
    int SplitterhitStatus() const { return SplitterhitCount; }
    void SplitterhitStatus(int v) { SplitterhitCount += v; }
    int ParachutehitStatus() const { return ParachutehitCount; }
    void ParachutehitStatus(int v) { ParachutehitCount += v; }
    int Cloud9hitStatus() const { return Cloud9hitCount; }
    void Cloud9hitStatus(int v) { Cloud9hitCount += v; }
    int WindMillhitStatus() const { return WindmillhitCount; }
    void WindMillhitStatus(int v) { WindmillhitCount += v; }
    int ExtraBallhitStatus() const { return ExtraBallhitCount; }
    void ExtraBallhitStatus(int v) { ExtraBallhitCount += v; }
    int CoconuthitStatus() const { return CoconuthitCount; }
    void CoconuthitStatus(int v) { CoconuthitCount += v; }
    int AquaPlanehitStatus() const { return AquaPlanehitCount; }
    void AquaPlanehitStatus(int v) { AquaPlanehitCount += v; }
    int AnchorhitStatus() const { return AnchorChainhitCount; }
    void AnchorhitStatus(int v) { AnchorChainhitCount += v; }
    int BarrelhitStatus() const { return BarrelhitCount; }
    void BarrelhitStatus(int v) { BarrelhitCount += v; }
    int PiratehitStatus() const { return PirateChainhitCount; }
    void PiratehitStatus(int v) { PirateChainhitCount += v; }
    int SmokeHitStatus() const { return SmokePipehitCount; }
    void SmokeHitStatus(int v) { SmokePipehitCount += v; }
    int TrainHitStatus() const { return TrainHitCount; }
    void TrainHitStatus(int v) { TrainHitCount += v; }
    int ColombusHitStatus() const { return ColombusHitCount; }
    void ColombusHitStatus(int v) { ColombusHitCount += v; }
    int PaniPooriHitStatus() const { return PaniPooriHitCount; }
    void PaniPooriHitStatus(int v) { PaniPooriHitCount += v; }
    int WelcomeHitStatus() const { return WelcomeHitCount; }
    void WelcomeHitStatus(int v) { WelcomeHitCount += v; }
    int GaintWheelHitStatus() const { return GaintWheelHitCount; }
    void GaintWheelHitStatus(int v) { GaintWheelHitCount += v; }
    int SecondaaryObjHitStatus() const { return SecondaaryObjHitCount; }
    void SecondaaryObjHitStatus(int v) { SecondaaryObjHitCount += v; }
    int KitesHitStatus() const { return KitesHitCount; }
    void KitesHitStatus(int v) { KitesHitCount += v; }
    int DholParachutehitStatus() const { return DholParachutehitCount; }
    void DholParachutehitStatus(int v) { DholParachutehitCount += v; }
    int HoardingHitStatus() const { return HoardingHitCount; }
    void HoardingHitStatus(int v) { HoardingHitCount += v; }
    int ChopperHitStatus() const { return ChopperHitCount; }
    void ChopperHitStatus(int v) { ChopperHitCount += v; }
    int BallonHitStatus() const { return BallonHitCount; }
    void BallonHitStatus(int v) { BallonHitCount += v; }
    int HoliHitStatus() const { return HoliHitCount; }
    void HoliHitStatus(int v) { HoliHitCount += v; }

    // ---- score, balls and power-ups ----
    int scoreStatus() const { return _iScore; }
    /// Adds v x ScoreMultiplier; clears the armed power-up; refreshes the display; while GameRunning runs the
    /// round-end test, and while a round lost on balls is still ending, the objective test (a late hit of the
    /// last ball can still win). Ignored once the round's result has been shown. The bowler writes 0 at every
    /// run-up.
    void scoreStatus(int v);
    /// Whether score still counts: false from the moment the round's result is shown until the next start.
    bool acceptsScore() const { return !scoreClosed_; }
    /// Whether a bowled ball (or a splitter copy) is still in play and may score.
    bool ballInPlay() const;
    int IncrementScoreMultiplier() const { return ScoreMultiplier; }
    void IncrementScoreMultiplier(int v) { ScoreMultiplier += v; }
    int CurrentballCountStatus() const { return CurrentLevelBallCountValue; }
    void CurrentballCountStatus(int v) { CurrentLevelBallCountValue += v; }
    int BombAvailableLevel() const { return miBombAvailableCountLevel; }
    void BombAvailableLevel(int v) { miBombAvailableCountLevel += v; }
    int SplitterAvailableLevel() const { return miSplitterCountLevel; }
    void SplitterAvailableLevel(int v) { miSplitterCountLevel += v; }
    /// The power-up controller's current type (read and SET, not add).
    POWERUPTYPE SetPowerUpType() const;
    void SetPowerUpType(POWERUPTYPE type);
    const std::string& PowerUpTypeText() const { return mStrPowerUpType; }
    int BatBonusScore() const { return BatBonus; }
    int currentScoreSucess() const { return SucessCurrentScore; }
    bool BoolLevelAchievedChecked() const { return mbLevelCheckCondition; }
    void BoolLevelAchievedChecked(bool v) { mbLevelCheckCondition = v; }

    /// Round-end test; returns the objective result (true = not met) and stores it in mbLevelCheckCondition.
    bool BallCountCalculation();
    /// Objective test of the current level; false when met (GeneratePopUp has then run), else true.
    bool LevelFailedAchievedCalculation();
    void GeneratePopUp();      ///< wins the round: banner, remaining-ball bonuses, then stars and result
    void StarCalculation();    ///< bat bonus, stars, best score (only for a met objective)
    void RemainingBallCalculation();  ///< balls-left display
    /// Arms the next ball from the stock (BOMB / SPLITTER); nothing with an empty stock or NOTHING.
    void SettingNextBallPowerUp(POWERUPTYPE CurrentPowerUpType);
    void AddBall(int NoOfBall);  ///< extra balls: granted and counted as ExtraBall hits
    void GetScoreMultiplier();   ///< power-up pop-up for the armed type
    void CheckAchievement();     ///< on GameRoundOff: score and counter achievements, once each
    void RateApp();              ///< asks the host for the rating prompt
    void SetAchievementOrlando();
    void SetAchievementBomb();
    void SetAchievementSplitter();

    // ---- swipe and stroke: defined with the batting code (game_manager_swipe.cpp) ----
    void ControllUtility();  ///< every frame while GameRunning
    void calculatedeltaswipeandDirection();
    /// Screen pixels per reference pixel (735 x 550 fitted to the screen): swipe lengths are measured in these.
    float referencePixelRatio() const;
    void playAnimOnSwipe(engine::Vec3 deltaSwipe);
    void hitBall();  ///< the ball touched the bat's trigger

    // ---- links ----
    IMatchHost* GUIHost() const;  ///< the interface controller, or nullptr
    /// Record of the level in play (from the host), or nullptr.
    const LevelsDetails* currentLevelDetails() const;
    /// The street's digit display, or nullptr (pre-placed street without a StreetScoreDisplay).
    ScoreSeparator* scoreSeparator() const;

private:
    // Calls into the batsman, bowler, wallet, bonus creator and sound (game_manager_links.cpp).
    void playersGameOver(bool batsmanWins);
    void boostPlayers();
    int batScorePercentage() const;
    void createDirectScore(int score, engine::Vec3 viewportPos);
    void playStreetTune(COUNTRY c);
    void linkFigures(engine::SceneObject* batsman, engine::SceneObject* bowler);
    int firstTimeFlag() const;  ///< data-save device's firstTime (1 when there is none)
    void linkSiblings();
    void linkFields(engine::Fields& f);  // references to neighbours, once their types exist
    void subscribeEvents(bool on);
    void runClock();
    void startClock();         // StartTime := now; the bar is told full
    void noteTimeGameStart();  // the first start of a time game remembers its allowance
    void restartTimeGame(float allowance, bool keepScore);
    void awardRemainingBall(bool last);
    void finishRound();  // stars (won rounds only), then the result screen; closes the score
    void finishLostRound(std::uint64_t round, double waited);  // once the last ball's play is over

    POWERUPTYPE ownPowerUpType_ = POWERUPTYPE::NOTHING;  // used only without a power-up controller
    double fpsWindowTime_ = 0;
    int fpsWindowFrames_ = 0;
    float fps_ = 60;
    bool starsRecorded_ = false;     // the won round's stars and coins are stored once
    bool roundLostPending_ = false;  // balls ran out short of the objective; the last ball may still score
    bool scoreClosed_ = false;       // the result is shown: the score stays what the player saw
    std::uint64_t roundSerial_ = 0;  // bumps at every reset; stale round-end calls check it
    std::uint64_t startSerial_ = 0;  // bumps at every start wait; only the latest one acts
    bool startWaitPending_ = false;  // the 1 s start wait has not yet started play
    double pausedAt_ = -1;           // game time of the pause in progress, -1 when none
    float timeGameAllowance_ = 0;    // seconds the current time game began with
    bool restartingTimeGame_ = false;  // a retry or more time is starting the round again
    MatchPauseHold pauseHold_;       // the street's clips and falling bodies stand still while paused
};

}  // namespace game
