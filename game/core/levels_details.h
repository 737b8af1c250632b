#pragma once
// The level catalogue as plain data: the 90 level records, the 9 pack records and the two coin tables, and
// the loader that reads them from assets/levels/ (format in assets/levels/README.md). Stored progress (stars,
// best scores, unlocks) is not read here; the record only has room for it. Longer than most headers because
// the level record has one field per objective target.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/load_error.h"
#include "engine/scene/math.h"
#include "game/core/level_types.h"

namespace game {

inline constexpr int kLevelCount = 90;
inline constexpr int kPackCount = 9;
inline constexpr int kLevelsPerPack = 10;
inline constexpr int kPacksPerCountry = 3;

/// Street of level `levelNumber` (1-30 SA, 31-60 WI, 61-90 IND).
inline COUNTRY countryOfLevel(int levelNumber) { return static_cast<COUNTRY>((levelNumber - 1) / 30); }
/// Pack 0-8 holding level `levelNumber`: pack p holds levels 10p + 1 to 10p + 10.
inline int packOfLevel(int levelNumber) { return (levelNumber - 1) / kLevelsPerPack; }
/// Position 0-2 of the level's pack within its street; indexes the coin tables.
inline int packPositionOfLevel(int levelNumber) { return packOfLevel(levelNumber) % kPacksPerCountry; }

/// Where and how the swipe-tutorial arrow moves (levels with _CreateTutorial).
struct TutorialValues {
    engine::Vec3 _PosToCreate{0, 0, 0};
    engine::Vec3 _AnglesToCreate{0, 0, 0};  ///< Euler degrees
    int _SpeedToMove = 7;                   ///< units per second
};

/// A place where a level collectable appears: a named point of the street (position and Euler degrees).
struct CollectablePoint {
    std::string name;
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 eulerAngles{0, 0, 0};
};

/// One collectable of a set: a kind drawn from eBonusValue appears at a point drawn from _GeneratingPoint.
struct COLLECTABLE_PROPS {
    std::vector<BONUSAMOUNTTYPE> eBonusValue;
    std::vector<CollectablePoint> _GeneratingPoint;
};

/// One set of collectables released together.
struct SET_OF_COLLECTABLES {
    float _InitialDelay = 0;           ///< seconds before the set appears
    float _LifeTimeOfCollectable = 0;  ///< seconds each collectable lives
    float _YDiffForTarget = 0;         ///< secondary sets: height the motion aims at
    float _SpeedToAnimate = 0;         ///< secondary sets: speed of the motion
    int _TimeDelayForNextSet = 3;      ///< kept for the record; not read by the game
    eSecondaryBonusAnimType _SecondaryBonusAnimType = eSecondaryBonusAnimType::Rotating;
    bool _IsRotationObjCreated = false;  ///< run-time flag of Rotating secondary sets
    std::vector<COLLECTABLE_PROPS> Collectable_Props;
};

/// A series of sets, released in turn and wrapping around.
struct DYNAMIC_COLLECTABLE_SETS {
    std::vector<SET_OF_COLLECTABLES> Set_Of_Collectables;
};

/// One level. Progress fields (BestScoreCurrentLevel, StarAchieved, eStatusType, StarAchievedTexture, the
/// set-objective flags) start empty and are filled from the store by the progress code, never from data. The
/// selection screens own the widgets that show the objective and the star image, so the record names none.
struct LevelsDetails {
    enum class eStatus : int { locked = 0, Achieved = 1 };

    int LevelIndex = 0;  ///< 1-90
    int LevelIndexToShowInLevelLoading = 0;
    std::string _objectiveTobeShownInPackSelection;
    std::string _objectiveTobeShownInLevelLoading;
    std::string _objToBeShownInHUD;
    int BallsAvailable = 0;
    int SplitterPowerUp = 0, BombPowerUp = 0;              ///< granted free
    int BombPowerUpToAdd = 0, SplitterPowerUpToAdd = 0;    ///< purchases allowed on the level-loading screen
    int BestScoreCurrentLevel = 0;                         ///< progress
    int ScoreToAchieveLevel = 0;
    int ClockToAchieveLevel = 0, Orland1ToAchieveLevel = 0, Orland2ToAchieveLevel = 0, GellateToAchieveLevel = 0,
        BlimpToAchieveLevel = 0, ArchidChainToAchieveLevel = 0, CableCarToAchieveLevel = 0,
        BillBoardToAchieveLevel = 0, CarToAchieveLevel = 0, MultiplierToAchieveLevel = 0, BombToAchieveLevel = 0,
        ParachuteToAchieveLevel = 0, PirateChainToAchieveLevel = 0, AquaPlaneToAchieveLevel = 0,
        SplitterToAchieveLevel = 0, ExtraBallToAchieveLevel = 0, Cloud9ToAchieveLevel = 0,
        WindmillToAchieveLevel = 0, CoconutToAchieveLevel = 0, AnchorToAchieveLevel = 0, BarrelToAchieveLevel = 0,
        SmokeToAchieveLevel = 0;
    int ScoreTOAchieve3Star = 0, ScoreToAchieve2Star = 0, ScoreToAchieve1Star = 0;
    int StarAchieved = 0;  ///< progress, 0-3
    int ParachuteDholToAchieveLevel = 0, TrainToAchieveLevel = 0, ColombusToAchieveLevel = 0,
        WelcomeBoardToachieveLevel = 0, GaintWheelToAchieveLevel = 0, SecondaryBonusObjToAchieveLevel = 0,
        KitesToachieveLevel = 0, PaniPooriToAchieveLevel = 0, HoardingToAchieveLevel = 0,
        ChopperToAchieveLevel = 0, BallonsToAchieveLevel = 0, HoliToAchieveLevel = 0;
    bool setobjectiveInPackSelection = false, setObjectiveinLevelLoading = false;
    eLevelType eLevelTypeTarget = eLevelType::Scorebased;
    std::string StarAchievedTexture;  ///< progress: texture name of the star image
    std::string LevelObjectTemplate;  ///< template copied when the level starts (carries the level object)
    eStatus eStatusType = eStatus::locked;  ///< progress
    bool _CreateTutorial = false;
    TutorialValues _TutorialValues;
    /// Collectable sets the level object releases (primary: level bonuses; secondary: moving bonuses).
    DYNAMIC_COLLECTABLE_SETS Dynamic_Collectables, Secondary_Dynamic_Collectables;

    /// The target field of `t` (ClockToAchieveLevel for LevelTarget::Clock, ...).
    int& target(LevelTarget t);
    int target(LevelTarget t) const { return const_cast<LevelsDetails&>(*this).target(t); }
    COUNTRY country() const { return countryOfLevel(LevelIndex); }
};

/// One pack of ten levels.
struct PackDetails {
    ePackLockState _PackLockState = ePackLockState::Locked;  ///< computed from progress
    int _StarsNeededInPrevLevel = 0;       ///< stars needed in the street's previous pack to open this one
    int _StarsObtaineedInCurrentLevel = 0;  ///< computed from progress
    std::string _PlayerPrefForStoring;     ///< store key of this pack's permanent unlock
    int _CoinsRequiredForUnlocking = 0;    ///< price of buying the pack
};

/// Coins per pack position: rewards by stars won and the price of starting a level.
struct CoinDetails {
    std::string Name;
    int CoinValue1StarAchieved = 0, CoinValue2StarAchieved = 0, CoinValue3StarAchieved = 0;
    int PlayCoinReq = 0;
};
using CoinDetailsFirstTime = CoinDetails;   ///< used for first plays and for beating the stored stars
using CoinDetailsReplayTime = CoinDetails;  ///< used for replays and for wins that do not beat them

/// Everything under assets/levels/, checked and in catalogue order.
struct LevelCatalogueData {
    std::vector<LevelsDetails> _LevelsDetails;              ///< 90; level n at n - 1
    std::vector<PackDetails> _PackDetails;                  ///< 9
    std::vector<CoinDetailsFirstTime> sCoinDetailsFirstTime;    ///< 3, by pack position
    std::vector<CoinDetailsReplayTime> sCoinDetailsReplayTime;  ///< 3, by pack position
};

/// Broken level data: the message names the file, the JSON path inside it and what was expected.
class LevelDataError : public engine::LoadError {
public:
    using engine::LoadError::LoadError;
};

/// Reads packs.json, coins.json, collectable_points.json and every pack's level file under `levelsDir`.
/// Throws LevelDataError on malformed JSON, unknown or missing fields, wrong value types, an unknown objective
/// kind, level numbers out of 1-90, duplicated, missing or in the wrong pack's file, an empty pack, negative
/// counts or prices, star thresholds that do not rise, targets the objective does not read or that the level's
/// street cannot count, and objectives that are met before the first ball or can never be met.
LevelCatalogueData loadLevelCatalogue(const std::filesystem::path& levelsDir);

}  // namespace game
