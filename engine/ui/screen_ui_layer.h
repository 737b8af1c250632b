#pragma once
// Put on a camera's object: the screen UI is then seen through that camera, laid out in its pixel rectangle
// (anchors are fractions of it), cut to it, and only for objects on layers in its culling mask. With no layer
// in the scene, the UI is drawn once over the whole screen. Used by lists seen through a camera of their own.
#include "engine/ui/screen_element.h"

namespace engine {

class Camera;

class ScreenUILayer : public Component {
public:
    /// The camera on the same object (nullptr when there is none).
    Camera* camera() const;
    /// The camera's rectangle in pixels (the whole screen without a camera).
    Rect viewport() const;
    std::uint32_t layerMask() const;
    /// The front-most shown element seen by this camera under the point, or nullptr (also outside the viewport).
    ScreenElement* hitTest(Vec2 screenPoint) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
