#pragma once
// PaniPooriStallHandler: the pani-puri stall. Every hit counts; every third hit of the round sends up the
// stall's reward.
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class PaniPooriStallHandler : public IndiaStreetScoringObjects {
public:
    bool mbIsHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
