#pragma once
// What a flip-book animation draws on: the texture window and texture of an object's screen image (HUD and
// screens) or of its mesh renderer (objects in the street), and the size of an anchor object (a screen image's
// pixel rectangle, kept centred, or an object's local scale).
#include <string>

#include "engine/scene/math.h"

namespace engine {
class SceneObject;
}

namespace game::frame_target {

/// The texture window (offset x, y, width, height in texture units) of the object's image or mesh.
engine::Vec4 window(const engine::SceneObject& o);
void setWindow(engine::SceneObject& o, engine::Vec4 uv);
void setTexture(engine::SceneObject& o, const std::string& texture);
/// Shows or hides the object's image or mesh renderer.
void setVisible(engine::SceneObject& o, bool visible);

/// The anchor's size: a screen image's pixel width and height (z 1), else the local scale.
engine::Vec3 size(const engine::SceneObject& anchor);
void setSize(engine::SceneObject& anchor, engine::Vec3 size);

}  // namespace game::frame_target
