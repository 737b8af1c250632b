#pragma once
// BlastCylinderHandler: a gas cylinder by the road that blows up when hit while standing; five blown up
// complete the cylinder chain.
#include "game/streets/sa_scoring_objects.h"

namespace game {

class BlastCylinderHandler : public SAScoringObjects {
public:
    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    /// Counts the cylinder; the chain is complete at BlastCylinderTotal.
    void cylinderChainStep();

    void start() override;
    void onCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
