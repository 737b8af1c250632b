#pragma once
// ScaleUpScaleDown: a pulse. After its delay the object swells to MaxValue and shrinks to MinValue (x and y of
// its local scale, z kept) for ever, at upSpeed going up and downSpeed going down (scale units a second).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace game {

class ScaleUpScaleDown : public engine::Component {
public:
    engine::Vec3 MaxValue{1.1f, 1.1f, 1.f};
    engine::Vec3 MinValue{1.f, 1.f, 1.f};
    engine::Vec3 targetValue{1.f};
    float speed = 0.1f;
    float upSpeed = 0.1f;
    float downSpeed = 0.1f;
    float delayTime = 0.f;  ///< seconds before the first swell
    bool _isActionGoing = false;

    void start() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
