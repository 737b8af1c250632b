#pragma once
// VanHandler: a part of the gelato van that counts towards the gelato chain: each light knocked off the roof
// counts and scores 200 times the chain so far; the van's own cone pays out five extra balls.
#include "game/streets/wi/van_family_handler.h"

namespace game {

class VanHandler : public VanFamilyHandler {
public:

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;

protected:
    float blinkInterval() const override { return 0.7f; }
};

}  // namespace game
