#pragma once
// The small closed sets of bonus objects: how a bonus object moves, lives and ends (ObjType), its kind and
// points (BONUSPROPERTIES), and the data names of the bonus kinds, so templates name a kind as text
// ("_Kites1") and an unknown name is refused when the template loads.
#include <span>

#include "engine/scene/fields.h"
#include "game/core/level_types.h"
#include "game/streets/bonus_elements.h"

namespace game {

/// How a bonus object moves, how long it lives and how it ends.
enum class ObjType : int {
    _floating = 0,           ///< a street reward: bobs at its target, lives, blinks, goes
    _attached = 1,           ///< placed on a street object: blinks; a hit hides it
    LEVELBASED = 2,          ///< a level collectable: grows in spinning, holds, blinks, goes
    POWERTYPEBOMB = 3,       ///< a level collectable granting a bomb ball
    POWERTYPESPLITTER = 4,   ///< a level collectable granting a splitter ball
    SecondBonusObjects = 5,  ///< a secondary level collectable moving by eSecondaryBonusAnimType
};
std::span<const char* const> enumNames(ObjType);

/// BONUSAMOUNTTYPE and eSecondaryBonusAnimType as data fields: written and read by name (or number), refused
/// when unknown. Fields of those types go through these stand-ins (see bonusKindField below).
enum class BonusKindField : int {};
std::span<const char* const> enumNames(BonusKindField);
enum class SecondaryAnimField : int {};
std::span<const char* const> enumNames(SecondaryAnimField);

/// Visits a bonus kind as a named field.
void bonusKindField(engine::Fields& f, const char* name, BONUSAMOUNTTYPE& kind);
void secondaryAnimField(engine::Fields& f, const char* name, eSecondaryBonusAnimType& anim);

/// Kind, points and look of one bonus object.
struct BONUSPROPERTIES {
    BONUSAMOUNTTYPE _eBONUSAMOUNTTYPE = BONUSAMOUNTTYPE::_100score;
    int scoreToBeUpdated = 0;  ///< points awarded when hit
    BONUSELEMENTS _CurElements;

    int scorestate() const { return scoreToBeUpdated; }
    void scorestate(int v) { scoreToBeUpdated = v; }

    void fields(engine::Fields& f);
};

/// True for the 29 kinds 0-28.
inline bool isKnownBonusKind(BONUSAMOUNTTYPE k) {
    const int i = static_cast<int>(k);
    return i >= 0 && i < kBonusAmountTypeCount;
}

}  // namespace game
