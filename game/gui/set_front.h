#pragma once
// SetFront: a plane that sizes itself, when it starts, to fill a camera's view exactly at the camera's near
// plane plus `depth` (a backdrop or a cover behind 3D menus): x and/or y of its local scale.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class SetFront : public engine::Component {
public:
    bool _SetXScale = true;
    bool _SetYScale = true;
    float depth = 5.f;
    engine::Ref<engine::SceneObject> activeCamera;  ///< default: the main camera
    float XscaleFActor = 1.f;
    float YscaleFactor = 1.f;

    /// Height of the view at near + depth for a field of view in degrees.
    static float viewHeight(float fieldOfViewDegrees, float nearPlane, float depth);

    void start() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
