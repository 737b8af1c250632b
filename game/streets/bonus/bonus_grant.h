#pragma once
// What a bonus object gives the match when it is hit, beyond its points: balls, a score multiplier step,
// power-up stock and the collectable counters the objectives read. Decided by the object's type and kind
// alone, so the whole rule is one table (bonusGrantFor) and one place that applies it (applyBonusGrant).
#include <string_view>

#include "game/core/level_types.h"
#include "game/streets/bonus/bonus_types.h"

namespace game {

class GameManager;

/// The families of bonus kinds; each family grants the same thing.
enum class BonusKindFamily : int {
    Score,        ///< _100score ... _10000score: points only
    PowerUp,      ///< _BombElement, _SplitterElement: stock when collected as a power-up object
    ExtraBalls,   ///< _Add3Balls, _Add5Balls
    Multiplier,   ///< _ScoreMultiplier
    Parachute,    ///< _ParachuteType1-4
    DholParachute,  ///< _DholParachute (counts only as a secondary collectable)
    Holi,         ///< _Holi1India-3
    Kite,         ///< _Kites1-3
    Decoration,   ///< flight direction, traffic circle and lanterns: points only
    Unknown,      ///< outside 0-28
};
BonusKindFamily familyOf(BONUSAMOUNTTYPE kind);
std::string_view to_string(BonusKindFamily f);

/// Everything one hit gives besides its points; all zero for a score token.
struct BonusGrant {
    int balls = 0;              ///< AddBall
    int multiplier = 0;         ///< IncrementScoreMultiplier
    int parachute = 0, dholParachute = 0, kites = 0, holi = 0, secondary = 0;  ///< hit counters
    int bombStock = 0, bombHits = 0;          ///< BombAvailableLevel, BombHitStatus
    int splitterStock = 0, splitterHits = 0;  ///< SplitterAvailableLevel, SplitterhitStatus
    bool presentSetCollect = false;  ///< counts one collect of the level's present collectable set
    bool hideOnly = false;           ///< an attached bonus is hidden, not destroyed

    friend bool operator==(const BonusGrant&, const BonusGrant&) = default;
};

/// The grant of a hit on a bonus object of `type` and `kind`.
BonusGrant bonusGrantFor(ObjType type, BONUSAMOUNTTYPE kind);
/// Hands the grant's balls, multiplier step, stock and counters to the match controller.
void applyBonusGrant(const BonusGrant& g, GameManager& gm);

}  // namespace game
