#include "game/play/limb_reach.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

#include <glm/gtx/quaternion.hpp>

namespace game {

ENGINE_COMPONENT(LimbReach);

void LimbReach::fields(engine::Fields& f) {
    f("target", target);
    f("restLength", restLength);
    f("maxStretch", maxStretch);
}

void LimbReach::lateUpdate() { reach(); }

void LimbReach::reach() {
    engine::SceneObject* to = target.get();
    if (!to || restLength <= 0) return;
    engine::Transform& t = transform();
    const engine::Vec3 d = to->transform().position() - t.position();
    const float length = glm::length(d);
    if (length < 1e-5f) return;
    // The shortest turn that takes the limb's hanging axis onto the direction of the target, applied to the
    // pose the clip gave it, keeps the clip's twist of the limb.
    const engine::Vec3 hanging = t.rotation() * engine::Vec3(0, -1, 0);
    const engine::Quat turn = glm::rotation(glm::normalize(hanging), d / length);
    t.setRotation(glm::normalize(turn * t.rotation()));
    const float stretch = std::clamp(length / restLength, 1.f / maxStretch, maxStretch);
    t.setLocalScale({1.f, stretch, 1.f});
}

}  // namespace game
