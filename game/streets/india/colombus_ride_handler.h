#pragma once
// ColombusRideHandler: one part (a seat row or a lamp) of the swing-boat ride. Each part counts once a round,
// by the ball or a bomb blast, and lights up; every fourth part of the round sends up the ride's reward.
#include "engine/render/material.h"
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class ColombusRideHandler : public IndiaStreetScoringObjects {
public:
    engine::Material _LitMaterial;  ///< the look of a part that has been hit
    bool mbLightUp = false;         ///< a hit part takes _LitMaterial

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
