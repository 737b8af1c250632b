#pragma once
// LimbReach: after the clips have posed a figure, turns a limb joint so that its hanging axis (local -Y)
// points at a target and stretches it to reach, so both arms of a batsman stay on the bat's handle whatever
// the stroke does with the hands.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class LimbReach : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;  ///< where the end of the limb goes (the hands)
    float restLength = 0.5f;                  ///< metres from the joint to the end of the unstretched limb
    float maxStretch = 1.35f;                 ///< longest stretch, as a multiple of restLength

    /// Poses the limb now (also run every lateUpdate).
    void reach();
    void lateUpdate() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
