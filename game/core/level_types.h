#pragma once
// Closed sets named by the level catalogue: objective kinds, countries, game modes, the objective targets a
// level record holds, the bonus kinds and secondary motions its collectable sets offer, and pack lock states.
// Every set has a name table so data files name values as text: to_string() gives the name, parseX() reads one
// back (std::nullopt for an unknown name). Longer than most headers because it is mostly the tables' names.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace game {

/// The objective kind of a level; values are stored and shown, never renumber.
enum class eLevelType : int {
    Scorebased = 0, ClockBased = 1, Orlando1ChainBased = 2, Orlando2ChainBased = 3, GellatoChainBased = 4,
    BlimpBased = 5, ArchChainBased = 6, CablecarBased = 7, BillBoard = 8, CarBased = 9, BombAndScoreBased = 10,
    SplitterAndExtraBall = 11, MultiplierBased = 12, PirateChainAndAquaPlaneBased = 13,
    AnchorAndHitBarrelBased = 14, ParachuteBased = 15, Cloud9windMillCoconutBased = 16,
    Complete3TypesChain = 17, OrlandoAndGelatoBased = 18, BlimpAndScoredBased = 19, SmokePiepeBased = 20,
    BothOrlandoBased = 21, ParachuteDholBased = 22, TrainBased = 23, ColombusBased = 24, PaniPooriBased = 25,
    WelcomeBoardBased = 26, GaintWheelBased = 27, SecondaryBonusObjBased = 28,
    PaniPooriWelcomeBoardBased = 29, GaintColoumbBased = 30, KitesBased = 31,
    PirateAquaCloud9WindmillBased = 32, AnchoreAndParachuteBased = 33, BarrelBillPirateAnchorBased = 34,
    ParachuteAndScore = 35, GellatoArchClockbased = 36, CarClockBillAnyOrlandoBased = 37, AnyOrlandoBased = 38,
    ClockAndBillBased = 39, KiteTrainBased = 40, HoardingPanPooriExtraBall = 41,
    TrainPaniPooriWelcomeBased = 42, KitesHoliParachuteDholBased = 43, GaintWheelChopperBallonbased = 44,
    KitesExtraBallbased = 45, ColombusKitesChopperbased = 46, PaniPooriWelcomeHoardingMultiplierBased = 47,
    AnyOrlandoAndGelatoBased = 48,
};
inline constexpr int kLevelTypeCount = 49;

/// The three streets; also the order of their packs and levels.
enum class COUNTRY : int { SA = 0, WI = 1, IND = 2 };
inline constexpr int kCountryCount = 3;

enum class GAMEMODE : int { LEVELBASED = 0, TIMEBASED = 1 };

/// Lock state of a pack; the unlocking rules only produce Locked and Unlocked.
enum class ePackLockState : int { Locked = 0, Unlocked = 1, Bought = 2 };

/// One objective target field of a level record (its name is the field name, e.g. "ClockToAchieveLevel").
enum class LevelTarget : int {
    Score, Clock, Orland1, Orland2, Gellate, Blimp, ArchidChain, CableCar, BillBoard, Car, Multiplier, Bomb,
    Parachute, PirateChain, AquaPlane, Splitter, ExtraBall, Cloud9, Windmill, Coconut, Anchor, Barrel, Smoke,
    ParachuteDhol, Train, Colombus, WelcomeBoard, GaintWheel, SecondaryBonusObj, Kites, PaniPoori, Hoarding,
    Chopper, Ballons, Holi,
};
inline constexpr int kLevelTargetCount = 35;

/// Bonus kinds (collectables and rewards); values are those of the bonus elements table, never renumber.
enum class BONUSAMOUNTTYPE : int {
    _100score = 0, _300score, _500score, _1000score, _3000score, _5000score, _10000score, _BombElement,
    _SplitterElement, _Add3Balls, _Add5Balls, _ScoreMultiplier, _FlightDirection, _TrafficCircle, _LaternLight,
    _ParachuteType1, _ParachuteType2, _ParachuteType3, _ParachuteType4, _DholParachute, _Holi1India,
    _Holi2India, _Holi3India, _Kites1, _Kites2, _Kites3, _LaternIndia1, _LaternIndia2, _LaternIndia3,
};
inline constexpr int kBonusAmountTypeCount = 29;

/// How a secondary collectable moves once it is in play.
enum class eSecondaryBonusAnimType : int {
    Rotating = 0, MovingUp = 1, MovingDown = 2, FloatingUpDown = 3, FloatingSideWays = 4,
};
inline constexpr int kSecondaryBonusAnimTypeCount = 5;

std::string_view to_string(eLevelType v);
std::string_view to_string(COUNTRY v);
std::string_view to_string(GAMEMODE v);
std::string_view to_string(ePackLockState v);
std::string_view to_string(LevelTarget v);  ///< the record's field name, e.g. "KitesToachieveLevel"
std::string_view to_string(BONUSAMOUNTTYPE v);
std::string_view to_string(eSecondaryBonusAnimType v);

std::optional<eLevelType> parseLevelType(std::string_view name);
std::optional<COUNTRY> parseCountry(std::string_view name);
std::optional<GAMEMODE> parseGameMode(std::string_view name);
std::optional<ePackLockState> parsePackLockState(std::string_view name);
std::optional<LevelTarget> parseLevelTarget(std::string_view fieldName);
std::optional<BONUSAMOUNTTYPE> parseBonusAmountType(std::string_view name);
std::optional<eSecondaryBonusAnimType> parseSecondaryBonusAnimType(std::string_view name);

/// English name of a street ("South Africa", "West Indies", "India").
std::string_view countryDisplayName(COUNTRY c);

/// The targets an objective kind reads, in slot order (Scorebased: {Score}; ClockAndBillBased: {Clock,
/// BillBoard}; the any-Orlando kinds list Orland1 and Orland2 among their slots).
std::span<const LevelTarget> targetsOfLevelType(eLevelType kind);

/// Bit mask (1 << COUNTRY) of the streets whose objects or collectables can move a target's hit counter.
/// Score, power-ups, extra balls and multipliers move everywhere; a street object's counter only in its street.
std::uint8_t targetStreets(LevelTarget t);
inline bool targetInStreet(LevelTarget t, COUNTRY c) { return (targetStreets(t) >> static_cast<int>(c)) & 1u; }

/// The bonus kinds whose collection bumps a target's counter (parachutes, kites, Holi colours, dhol
/// parachutes, extra balls, multipliers, bomb and splitter power-ups); empty for other targets.
std::span<const BONUSAMOUNTTYPE> bonusKindsForTarget(LevelTarget t);

}  // namespace game
