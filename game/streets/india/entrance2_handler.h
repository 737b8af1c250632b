#pragma once
// Entrance2Handler: one of the eight painted tiles of the bazaar's second gate. A tile counts once: it goes
// dull when hit, and the eighth tile counted releases the gate's two rewards. Tiles give no points.
#include "engine/render/material.h"
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class Entrance2Handler : public IndiaStreetScoringObjects {
public:
    engine::Material _DullMaterial;  ///< the look of a tile that has been hit
    engine::Vec3 _PosForBonus{0, 0, 0};
    bool mbIsHitted = false;  ///< step guard, tested in the contact call-back

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
