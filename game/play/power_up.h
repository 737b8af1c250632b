#pragma once
// PowerUp: two sparkles orbiting a point, the glitter that marks a power-up coming into play. The pair spins
// up over the first second about the object's forward axis, spins down over the last two seconds of its life,
// can pulse its radius in and out, and removes itself when its life is over.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class PowerUp : public engine::Component {
public:
    float _fSpeed = 12.f;       ///< target spin, degrees per frame about the forward axis
    float _fRadius = 0.8f;      ///< distance of each sparkle from the centre
    float _fDestroyTime = 3.f;  ///< s of life
    bool _bScale = false;       ///< the radius pulses: in to 0 and back out, 1 unit per second
    bool mbIncrease = false;    ///< the pulse is on its way out
    float mfRadius = 0, mfSpeed = 0, mfStartTime = 0;
    engine::Ref<engine::SceneObject> moOne, moTwo;  ///< the children "One" and "Two"

    void onEnable() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void placeSparkles();
    bool begun_ = false;
};

}  // namespace game
