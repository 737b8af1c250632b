#pragma once
// Keeps what a perspective camera shows across the screen when the screen is narrower than the shape the view
// was framed for: the vertical field of view opens up as the screen narrows, so a 4:3 screen sees the street
// from edge to edge as a 16:9 one does (with more sky and ground), and wider screens keep the framed view.
// It follows the screen size every frame, so a resized window is fitted at once.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class CameraAspectFit : public engine::Component {
public:
    float mfFramedAspect = 16.f / 9.f;  ///< width / height of the screen the view was framed for
    float mfFramedFieldOfView = 0.f;    ///< vertical degrees at that shape; 0: the camera's own when it wakes
    float mfMaxFieldOfView = 100.f;     ///< never opens wider than this (very tall screens)

    /// Vertical field of view (degrees) that keeps the horizontal view of `framedFov` at `framedAspect` on a
    /// screen of `aspect`; screens as wide as the framing or wider keep `framedFov`.
    static float fieldOfViewFor(float framedFov, float framedAspect, float aspect, float maxFov);

    void awake() override;
    void update() override { refresh(); }
    void fields(engine::Fields& f) override;

    /// Sets the camera's field of view for the present screen.
    void refresh();
};

}  // namespace game
