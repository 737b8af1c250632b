#pragma once
// Pulls the particles of the particle system on its object back towards the point where the effect started,
// at most 1 unit a second on each axis: a burst that gathers itself in again (coins sucked into a counter,
// sparks drawn into a star).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace game {

class HandleParticles : public engine::Component {
public:
    static constexpr int kMaxParticles = 300;
    float _fSpeed = 1.f;  ///< kept for the data; the pull is always 1 unit a second
    engine::Vec3 mv3Pos{0.f};  ///< the pull point (world), taken when it starts

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
