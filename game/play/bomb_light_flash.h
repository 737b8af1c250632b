#pragma once
// BombLightFlash: the flash of an explosion or a split. The Light on the same object starts at its data
// intensity and fades to nothing over mfFadeTime; the whole effect object removes itself after mfLifeTime
// (0: it stays, for effects that end by themselves).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class BombLightFlash : public engine::Component {
public:
    float mfFadeTime = 0.35f;  ///< s from full light to none
    float mfLifeTime = 2.f;    ///< s until the effect object is destroyed; 0 keeps it
    float mfPeakIntensity = 0; ///< taken from the light at start

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    float age_ = 0;
};

}  // namespace game
