/*
 * Turns the enum values of the level catalogue into text and back, and answers which targets an
 * objective kind reads, which streets can move a target, and which bonus kinds count towards it.
 * The name and slot tables are indexed by an enum's numeric value, so their order has to follow
 * the enums in level_types.h. The loader parses a kind name, asks for its slots, then uses the
 * street masks and bonus lists to check that a level can supply what it demands. The tables are
 * namespace-scope constants, so returned views and spans stay valid for the whole run.
 */
#include "game/core/level_types.h"

#include <array>

namespace game {
namespace {

using T = LevelTarget;
using B = BONUSAMOUNTTYPE;

// Entry 39 must read "ClockAndBillBased" because that enumerator is 39. The size is fixed by
// kLevelTypeCount: an extra name fails to compile, but a forgotten one compiles, shifts the names
// after the gap and leaves a blank entry at the end. Level files use these exact spellings.
constexpr std::array<std::string_view, kLevelTypeCount> kLevelTypeNames = {
    "Scorebased", "ClockBased", "Orlando1ChainBased", "Orlando2ChainBased", "GellatoChainBased", "BlimpBased",
    "ArchChainBased", "CablecarBased", "BillBoard", "CarBased", "BombAndScoreBased", "SplitterAndExtraBall",
    "MultiplierBased", "PirateChainAndAquaPlaneBased", "AnchorAndHitBarrelBased", "ParachuteBased",
    "Cloud9windMillCoconutBased", "Complete3TypesChain", "OrlandoAndGelatoBased", "BlimpAndScoredBased",
    "SmokePiepeBased", "BothOrlandoBased", "ParachuteDholBased", "TrainBased", "ColombusBased",
    "PaniPooriBased", "WelcomeBoardBased", "GaintWheelBased", "SecondaryBonusObjBased",
    "PaniPooriWelcomeBoardBased", "GaintColoumbBased", "KitesBased", "PirateAquaCloud9WindmillBased",
    "AnchoreAndParachuteBased", "BarrelBillPirateAnchorBased", "ParachuteAndScore", "GellatoArchClockbased",
    "CarClockBillAnyOrlandoBased", "AnyOrlandoBased", "ClockAndBillBased", "KiteTrainBased",
    "HoardingPanPooriExtraBall", "TrainPaniPooriWelcomeBased", "KitesHoliParachuteDholBased",
    "GaintWheelChopperBallonbased", "KitesExtraBallbased", "ColombusKitesChopperbased",
    "PaniPooriWelcomeHoardingMultiplierBased", "AnyOrlandoAndGelatoBased",
};

// These codes are data as well as labels: packs.json gives one as the COUNTRY of a pack, and
// collectable_points.json uses them as its top-level keys.
constexpr std::array<std::string_view, kCountryCount> kCountryNames = {"SA", "WI", "IND"};
constexpr std::array<std::string_view, kCountryCount> kCountryDisplayNames = {"South Africa", "West Indies",
                                                                               "India"};
constexpr std::array<std::string_view, 2> kGameModeNames = {"LEVELBASED", "TIMEBASED"};
constexpr std::array<std::string_view, 3> kPackLockStateNames = {"Locked", "Unlocked", "Bought"};

// Each entry is the literal JSON field name of that target in a level record, since readLevel
// builds its lookups from to_string(LevelTarget). The mixed endings, "ToAchieveLevel" and
// "ToachieveLevel", are therefore part of the file format; tidying one would stop files that use
// the field from loading.
constexpr std::array<std::string_view, kLevelTargetCount> kLevelTargetNames = {
    "ScoreToAchieveLevel", "ClockToAchieveLevel", "Orland1ToAchieveLevel", "Orland2ToAchieveLevel",
    "GellateToAchieveLevel", "BlimpToAchieveLevel", "ArchidChainToAchieveLevel", "CableCarToAchieveLevel",
    "BillBoardToAchieveLevel", "CarToAchieveLevel", "MultiplierToAchieveLevel", "BombToAchieveLevel",
    "ParachuteToAchieveLevel", "PirateChainToAchieveLevel", "AquaPlaneToAchieveLevel", "SplitterToAchieveLevel",
    "ExtraBallToAchieveLevel", "Cloud9ToAchieveLevel", "WindmillToAchieveLevel", "CoconutToAchieveLevel",
    "AnchorToAchieveLevel", "BarrelToAchieveLevel", "SmokeToAchieveLevel", "ParachuteDholToAchieveLevel",
    "TrainToAchieveLevel", "ColombusToAchieveLevel", "WelcomeBoardToachieveLevel", "GaintWheelToAchieveLevel",
    "SecondaryBonusObjToAchieveLevel", "KitesToachieveLevel", "PaniPooriToAchieveLevel",
    "HoardingToAchieveLevel", "ChopperToAchieveLevel", "BallonsToAchieveLevel", "HoliToAchieveLevel",
};

// The eBonusValue lists of collectable sets use these names, leading underscore included.
// Enumerators after _100score take their values by position, so inserting one in the middle
// renumbers all that follow.
constexpr std::array<std::string_view, kBonusAmountTypeCount> kBonusNames = {
    "_100score", "_300score", "_500score", "_1000score", "_3000score", "_5000score", "_10000score",
    "_BombElement", "_SplitterElement", "_Add3Balls", "_Add5Balls", "_ScoreMultiplier", "_FlightDirection",
    "_TrafficCircle", "_LaternLight", "_ParachuteType1", "_ParachuteType2", "_ParachuteType3",
    "_ParachuteType4", "_DholParachute", "_Holi1India", "_Holi2India", "_Holi3India", "_Kites1", "_Kites2",
    "_Kites3", "_LaternIndia1", "_LaternIndia2", "_LaternIndia3",
};

// The loader's error text for _SecondaryBonusAnimType repeats this list by hand, so a new motion
// has to be added there too.
constexpr std::array<std::string_view, kSecondaryBonusAnimTypeCount> kAnimNames = {
    "Rotating", "MovingUp", "MovingDown", "FloatingUpDown", "FloatingSideWays",
};

// The cast to an unsigned type lets one comparison guard both ends: -1 becomes a huge index and,
// like 49 in the 49-entry kind table, gives an empty view instead of a read outside the array.
template <class E, std::size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E v) {
    const auto i = static_cast<std::size_t>(v);
    return i < N ? names[i] : std::string_view{};
}

// Linear search with an exact, case-sensitive comparison, so "scorebased" does not find
// "Scorebased". The index of the match is cast straight back to the enum.
template <class E, std::size_t N>
std::optional<E> parseName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// Slots of every objective kind, in the order the objective test reads them.
struct KindSlots {
    // Five is the longest list, that of CarClockBillAnyOrlandoBased; a kind with more targets
    // needs a larger array. Unused places are zero-initialised and zero is T::Score, so reading
    // beyond n would make a kind seem to count score as well.
    std::array<T, 5> t;
    std::size_t n;
};
// Slot order is independent of the kind's name: Cloud9windMillCoconutBased lists Coconut before
// Windmill. BothOrlandoBased and AnyOrlandoBased have identical rows, so the difference between
// needing both and needing either cannot be learned from this table; code that cares, such as
// checkObjective, must look at the kind itself.
constexpr std::array<KindSlots, kLevelTypeCount> kSlots = {{
    {{T::Score}, 1},                                                  // Scorebased
    {{T::Clock}, 1},                                                  // ClockBased
    {{T::Orland1}, 1},                                                // Orlando1ChainBased
    {{T::Orland2}, 1},                                                // Orlando2ChainBased
    {{T::Gellate}, 1},                                                // GellatoChainBased
    {{T::Blimp, T::Score}, 2},                                        // BlimpBased
    {{T::ArchidChain}, 1},                                            // ArchChainBased
    {{T::CableCar}, 1},                                               // CablecarBased
    {{T::BillBoard}, 1},                                              // BillBoard
    {{T::Car}, 1},                                                    // CarBased
    {{T::Bomb, T::Score}, 2},                                         // BombAndScoreBased
    {{T::Splitter, T::ExtraBall}, 2},                                 // SplitterAndExtraBall
    {{T::Multiplier, T::Score}, 2},                                   // MultiplierBased
    {{T::PirateChain, T::AquaPlane}, 2},                              // PirateChainAndAquaPlaneBased
    {{T::Anchor, T::Barrel}, 2},                                      // AnchorAndHitBarrelBased
    {{T::Parachute}, 1},                                              // ParachuteBased
    {{T::Cloud9, T::Coconut, T::Windmill}, 3},                        // Cloud9windMillCoconutBased
    {{T::BillBoard, T::AquaPlane, T::Barrel}, 3},                     // Complete3TypesChain
    {{T::Orland1, T::Orland2, T::Gellate}, 3},                        // OrlandoAndGelatoBased
    {{T::Score, T::Blimp}, 2},                                        // BlimpAndScoredBased
    {{T::Smoke}, 1},                                                  // SmokePiepeBased
    {{T::Orland1, T::Orland2}, 2},                                    // BothOrlandoBased
    {{T::ParachuteDhol}, 1},                                          // ParachuteDholBased
    {{T::Train}, 1},                                                  // TrainBased
    {{T::Colombus}, 1},                                               // ColombusBased
    {{T::PaniPoori}, 1},                                              // PaniPooriBased
    {{T::WelcomeBoard}, 1},                                           // WelcomeBoardBased
    {{T::GaintWheel}, 1},                                             // GaintWheelBased
    {{T::SecondaryBonusObj}, 1},                                      // SecondaryBonusObjBased
    {{T::PaniPoori, T::WelcomeBoard}, 2},                             // PaniPooriWelcomeBoardBased
    {{T::Colombus, T::GaintWheel}, 2},                                // GaintColoumbBased
    {{T::Kites}, 1},                                                  // KitesBased
    {{T::PirateChain, T::AquaPlane, T::Cloud9, T::Windmill}, 4},      // PirateAquaCloud9WindmillBased
    {{T::Parachute, T::Anchor}, 2},                                   // AnchoreAndParachuteBased
    {{T::PirateChain, T::BillBoard, T::Barrel, T::Anchor}, 4},        // BarrelBillPirateAnchorBased
    {{T::Parachute, T::Score}, 2},                                    // ParachuteAndScore
    {{T::Gellate, T::ArchidChain, T::Clock}, 3},                      // GellatoArchClockbased
    {{T::Car, T::Clock, T::BillBoard, T::Orland1, T::Orland2}, 5},    // CarClockBillAnyOrlandoBased
    {{T::Orland1, T::Orland2}, 2},                                    // AnyOrlandoBased
    {{T::Clock, T::BillBoard}, 2},                                    // ClockAndBillBased
    {{T::Kites, T::Train}, 2},                                        // KiteTrainBased
    {{T::Hoarding, T::PaniPoori, T::ExtraBall}, 3},                   // HoardingPanPooriExtraBall
    {{T::Train, T::PaniPoori, T::WelcomeBoard}, 3},                   // TrainPaniPooriWelcomeBased
    {{T::Kites, T::Holi, T::ParachuteDhol}, 3},                       // KitesHoliParachuteDholBased
    {{T::GaintWheel, T::Chopper, T::Ballons}, 3},                     // GaintWheelChopperBallonbased
    {{T::Kites, T::ExtraBall}, 2},                                    // KitesExtraBallbased
    {{T::Colombus, T::Chopper, T::Kites}, 3},                         // ColombusKitesChopperbased
    {{T::PaniPoori, T::WelcomeBoard, T::Hoarding, T::Multiplier}, 4}, // PaniPooriWelcomeHoardingMultiplierBased
    {{T::Orland1, T::Orland2, T::Gellate}, 3},                        // AnyOrlandoAndGelatoBased
}};

// Bit positions equal the COUNTRY values 0, 1 and 2, because targetInStreet shifts the mask right
// by the country's value. With SA 1, WI 2 and IND 4, kAll is 7.
constexpr std::uint8_t kSA = 1u << 0, kWI = 1u << 1, kIND = 1u << 2, kAll = kSA | kWI | kIND;

// Any of the four types counts towards the single Parachute target; _DholParachute is left out
// because it has a target of its own.
constexpr std::array<B, 4> kParachutes = {B::_ParachuteType1, B::_ParachuteType2, B::_ParachuteType3,
                                          B::_ParachuteType4};
constexpr std::array<B, 3> kKites = {B::_Kites1, B::_Kites2, B::_Kites3};
constexpr std::array<B, 3> kHoli = {B::_Holi1India, B::_Holi2India, B::_Holi3India};
constexpr std::array<B, 1> kDhol = {B::_DholParachute};
constexpr std::array<B, 2> kExtraBalls = {B::_Add3Balls, B::_Add5Balls};
constexpr std::array<B, 1> kMultiplier = {B::_ScoreMultiplier};
constexpr std::array<B, 1> kBomb = {B::_BombElement};
constexpr std::array<B, 1> kSplitter = {B::_SplitterElement};

}  // namespace

std::string_view to_string(eLevelType v) { return nameOf(kLevelTypeNames, v); }
std::string_view to_string(COUNTRY v) { return nameOf(kCountryNames, v); }
std::string_view to_string(GAMEMODE v) { return nameOf(kGameModeNames, v); }
std::string_view to_string(ePackLockState v) { return nameOf(kPackLockStateNames, v); }
std::string_view to_string(LevelTarget v) { return nameOf(kLevelTargetNames, v); }
std::string_view to_string(BONUSAMOUNTTYPE v) { return nameOf(kBonusNames, v); }
std::string_view to_string(eSecondaryBonusAnimType v) { return nameOf(kAnimNames, v); }

// The enum type is spelled out because it appears only in parseName's return type and cannot be
// deduced from the arguments.
std::optional<eLevelType> parseLevelType(std::string_view n) { return parseName<eLevelType>(kLevelTypeNames, n); }
std::optional<COUNTRY> parseCountry(std::string_view n) { return parseName<COUNTRY>(kCountryNames, n); }
std::optional<GAMEMODE> parseGameMode(std::string_view n) { return parseName<GAMEMODE>(kGameModeNames, n); }
std::optional<ePackLockState> parsePackLockState(std::string_view n) {
    return parseName<ePackLockState>(kPackLockStateNames, n);
}
std::optional<LevelTarget> parseLevelTarget(std::string_view n) {
    return parseName<LevelTarget>(kLevelTargetNames, n);
}
std::optional<BONUSAMOUNTTYPE> parseBonusAmountType(std::string_view n) {
    return parseName<BONUSAMOUNTTYPE>(kBonusNames, n);
}
std::optional<eSecondaryBonusAnimType> parseSecondaryBonusAnimType(std::string_view n) {
    return parseName<eSecondaryBonusAnimType>(kAnimNames, n);
}

std::string_view countryDisplayName(COUNTRY c) { return nameOf(kCountryDisplayNames, c); }

// ClockAndBillBased is 39, and row 39 has n = 2, so the span covers Clock and BillBoard. A number
// outside the table, negative ones included after the cast, yields an empty span, and loops over
// the slots then do nothing.
std::span<const LevelTarget> targetsOfLevelType(eLevelType kind) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= kSlots.size()) return {};
    return {kSlots[i].t.data(), kSlots[i].n};
}

// BillBoard gives 1 | 2 = 3: shifted by WI (1) the low bit is 1, shifted by IND (2) it is 0, so
// checkObjective refuses a billboard objective in India. The switch has no default, which lets a
// compiler that warns about unhandled enumerators point out a newly added target.
std::uint8_t targetStreets(LevelTarget t) {
    switch (t) {
        case T::Score: case T::Multiplier: case T::Bomb: case T::Splitter: case T::ExtraBall:
            return kAll;
        // Hotel men in the seaside street, board men on the island: both bump the billboard counter.
        case T::BillBoard:
            return kSA | kWI;
        // Parachutes are level collectables, themed for the two seaside streets.
        case T::Parachute:
            return kSA | kWI;
        case T::PirateChain: case T::AquaPlane: case T::Cloud9: case T::Windmill: case T::Coconut:
        case T::Anchor: case T::Barrel: case T::Smoke:
            return kSA;
        case T::Clock: case T::Orland1: case T::Orland2: case T::Gellate: case T::Blimp: case T::ArchidChain:
        case T::CableCar: case T::Car:
            return kWI;
        case T::ParachuteDhol: case T::Train: case T::Colombus: case T::WelcomeBoard: case T::GaintWheel:
        case T::SecondaryBonusObj: case T::Kites: case T::PaniPoori: case T::Hoarding: case T::Chopper:
        case T::Ballons: case T::Holi:
            return kIND;
    }
    // Reached for a number that is no enumerator; an empty mask makes targetInStreet false for the
    // three streets.
    return 0;
}

// The loader's offers() compares these lists with what a level's collectable sets drop. A target
// with an empty list cannot be found that way; SecondaryBonusObj is such a case, so checkObjective
// tests for a non-empty secondary set instead.
std::span<const BONUSAMOUNTTYPE> bonusKindsForTarget(LevelTarget t) {
    switch (t) {
        case T::Parachute: return kParachutes;
        case T::Kites: return kKites;
        case T::Holi: return kHoli;
        case T::ParachuteDhol: return kDhol;
        case T::ExtraBall: return kExtraBalls;
        case T::Multiplier: return kMultiplier;
        case T::Bomb: return kBomb;
        case T::Splitter: return kSplitter;
        default: return {};
    }
}

}  // namespace game
