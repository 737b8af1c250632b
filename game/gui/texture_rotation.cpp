/*
 * Swings one axis of the local scale between its starting value and the negative of it. start()
 * sets the first target; fixedUpdate() steps towards it and flips its sign on arrival.
 */
#include "game/gui/texture_rotation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "game/gui/widget_motion.h"

namespace game {

ENGINE_COMPONENT(TextureRotation);

namespace {
const char* const kRotationNames[] = {"XAXISROT", "YAXISROT"};
}

std::span<const char* const> enumNames(ROTATIONTYPE) { return kRotationNames; }

void TextureRotation::fields(engine::Fields& f) {
    f("_ROTATIONTYPE", _ROTATIONTYPE);
    f("RotationSpeed", RotationSpeed);
}

void TextureRotation::start() {
    const engine::Vec3 s = transform().localScale();
    currentScale = {s.x, s.y};
    targetValue = _ROTATIONTYPE == ROTATIONTYPE::XAXISROT ? -s.x : -s.y;
}

void TextureRotation::fixedUpdate() {
    engine::Vec3 s = transform().localScale();
    float& axis = _ROTATIONTYPE == ROTATIONTYPE::XAXISROT ? s.x : s.y;
    // A fixed amount a step, not scaled by time: the turn's pace is authored in steps.
    axis = stepTowards(axis, targetValue, RotationSpeed);
    // Exact comparison works because stepTowards() returns the target itself once it is within a
    // step. From scale 1 at 0.002 a step, one way takes about 1000 steps.
    if (axis == targetValue) targetValue = -targetValue;
    transform().setLocalScale(s);
}

}  // namespace game
