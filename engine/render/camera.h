#pragma once
// A view of the scene drawn into a viewport rectangle of the screen. Cameras draw in order of depth (lowest
// first). Left-handed: the camera looks along its +Z. Screen points are pixels from the bottom-left corner,
// viewport points 0..1 from the bottom-left of this camera's rectangle; the z of a converted point is its
// distance in front of the camera along its forward axis.
#include <span>

#include "engine/render/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class Scene;

enum class CameraClear { Color, Depth, None };
std::span<const char* const> enumNames(CameraClear);

class Camera : public Component {
public:
    float fieldOfView() const { return fieldOfView_; }  ///< vertical, degrees
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool on) { orthographic_ = on; }
    /// Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    /// Viewport rectangle, 0..1 of the screen from the bottom-left.
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    CameraClear clearMode() const { return clear_; }
    void setClearMode(CameraClear c) { clear_ = c; }
    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& c) { background_ = c; }
    /// Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int m) { cullingMask_ = m; }

    /// The viewport in pixels of the current screen size.
    Rect pixelRect() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    /// From the near plane through the point, in world space.
    Ray screenPointToRay(Vec2 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;

    /// The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; nullptr when none.
    static Camera* main(Scene& scene);

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    float fieldOfView_ = 60.f, near_ = 0.3f, far_ = 1000.f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.f;
    Rect rect_{0, 0, 1, 1};
    float depth_ = 0.f;
    CameraClear clear_ = CameraClear::Color;
    Color background_ = Color::fromHex(0x6EC6FF);
    int cullingMask_ = -1;
};

}  // namespace engine
