/*
 * Reads and writes what an object shows through whichever drawing component it carries, so callers
 * need not know which one that is. Each function tries the ScreenImage first and turns to the
 * MeshRenderer or the transform only without one, so on an object with both only the image is
 * touched. With neither, the setters for window, texture and visibility do nothing.
 */
#include "game/frames/frame_target.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/screen_image.h"

namespace game::frame_target {

engine::Vec4 window(const engine::SceneObject& o) {
    if (auto* img = o.getComponent<engine::ScreenImage>()) {
        const engine::Rect r = img->uvRect();
        return {r.x, r.y, r.width, r.height};
    }
    if (auto* mr = o.getComponent<engine::MeshRenderer>()) {
        const engine::Material& m = mr->material();
        return {m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y};
    }
    // With nothing to draw on, the answer is the whole texture: offset 0, 0 and size 1, 1.
    return {0, 0, 1, 1};
}

void setWindow(engine::SceneObject& o, engine::Vec4 uv) {
    if (auto* img = o.getComponent<engine::ScreenImage>()) img->setUvRect({uv.x, uv.y, uv.z, uv.w});
    else if (auto* mr = o.getComponent<engine::MeshRenderer>()) {
        mr->material().textureOffset = {uv.x, uv.y};
        mr->material().textureScale = {uv.z, uv.w};
    }
}

void setTexture(engine::SceneObject& o, const std::string& texture) {
    if (auto* img = o.getComponent<engine::ScreenImage>()) img->setTexture(texture);
    else if (auto* mr = o.getComponent<engine::MeshRenderer>()) mr->material().texture = texture;
}

void setVisible(engine::SceneObject& o, bool visible) {
    if (auto* img = o.getComponent<engine::ScreenImage>()) img->setEnabled(visible);
    else if (auto* mr = o.getComponent<engine::MeshRenderer>()) mr->setEnabled(visible);
}

engine::Vec3 size(const engine::SceneObject& anchor) {
    if (auto* img = anchor.getComponent<engine::ScreenImage>()) {
        const engine::Rect r = img->pixelInset();
        return {r.width, r.height, 1};
    }
    return anchor.transform().localScale();
}

void setSize(engine::SceneObject& anchor, engine::Vec3 s) {
    if (auto* img = anchor.getComponent<engine::ScreenImage>()) {
        const engine::Rect r = img->pixelInset();
        const engine::Vec2 c = r.center();
        // The corner moves so that the centre stays put: a 100 by 50 rectangle at (10, 20) has its
        // centre at (60, 45), so a new size of 40 by 30 puts the corner at (40, 30).
        img->setPixelInset({c.x - s.x / 2, c.y - s.y / 2, s.x, s.y});
        return;
    }
    anchor.transform().setLocalScale(s);
}

}  // namespace game::frame_target
