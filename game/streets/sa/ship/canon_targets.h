#pragma once
// CanonTargets: one gun port of the pirate ship: where its cannon rests and where it runs out to fire (both in
// the ship's local space), whether it is firing now, and the world point its shot's reward aims at.
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace game {

struct CanonTargets {
    int _CanonIndex = 1;
    engine::Vec3 shootingPos{0, 0, 0};  ///< local: run out, firing
    engine::Vec3 RestingPos{0, 0, 0};   ///< local: drawn in
    bool shootCanon = false;            ///< fired and not yet back at rest
    engine::Vec3 _BonusGenerationPoint{0, 0, 0};  ///< world

    void fields(engine::Fields& f) {
        f("_CanonIndex", _CanonIndex);
        f("shootingPos", shootingPos);
        f("RestingPos", RestingPos);
        f("shootCanon", shootCanon);
        f("_BonusGenerationPoint", _BonusGenerationPoint);
    }
};

}  // namespace game
