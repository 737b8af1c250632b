/*
 * Runs a two-way pulse on the object's local scale, one fixed step at a time. start() arms it
 * through a delayed call, and fixedUpdate() then swaps target and speed at each end.
 */
#include "game/gui/scale_up_scale_down.h"

#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "engine/scene/scene_object.h"
#include "game/gui/widget_motion.h"

namespace game {

ENGINE_COMPONENT(ScaleUpScaleDown);

void ScaleUpScaleDown::fields(engine::Fields& f) {
    f("MaxValue", MaxValue);
    f("MinValue", MinValue);
    f("upSpeed", upSpeed);
    f("downSpeed", downSpeed);
    f("delayTime", delayTime);
}

void ScaleUpScaleDown::start() {
    speed = upSpeed;
    invoke(delayTime, [this] {
        targetValue = MaxValue;
        _isActionGoing = true;
    });
}

void ScaleUpScaleDown::fixedUpdate() {
    if (!_isActionGoing) return;
    engine::Vec3 scale = transform().localScale();
    const float step = speed * static_cast<float>(time().fixedDelta());
    scale.x = stepTowards(scale.x, targetValue.x, step);
    scale.y = stepTowards(scale.y, targetValue.y, step);
    transform().setLocalScale(scale);
    // x alone decides the turn, and the test is exact equality. From 1 to 1.1 at speed 0.1 a swell
    // takes one second.
    if (scale.x != targetValue.x) return;
    if (targetValue.x != MaxValue.x) {
        targetValue = MaxValue;
        speed = upSpeed;
    } else {
        targetValue = MinValue;
        speed = downSpeed;
    }
}

}  // namespace game
