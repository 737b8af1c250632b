#pragma once
// CounterHandler: the bazaar's food counter. Every hit (by the ball or a bomb blast) scores and sends a
// reward up from the counter; a direct hit also bursts at the point.
#include "game/streets/india_street_scoring_objects.h"

namespace game {

class CounterHandler : public IndiaStreetScoringObjects {
public:
    bool mbIsHitted = false;  ///< step guard

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
