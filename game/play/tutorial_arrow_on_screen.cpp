/*
 * Replaces a 3D arrow by a flat picture drawn at the same place on the screen. start() switches
 * the arrow's meshes off and creates the picture as a separate object, and lateUpdate() places it
 * anew after the frame's updates have moved the arrow. place() projects the arrow's tip and tail
 * to pixels and takes visibility, direction, size and position from those two points.
 */
#include "game/play/tutorial_arrow_on_screen.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"

namespace game {

ENGINE_COMPONENT(TutorialArrowOnScreen);

void TutorialArrowOnScreen::fields(engine::Fields& f) {
    f("mStrRightTexture", mStrRightTexture, engine::AssetKind::Texture);
    f("mStrUpTexture", mStrUpTexture, engine::AssetKind::Texture);
    f("mfLength", mfLength);
    f("mfThickness", mfThickness);
    f("mfDepth", mfDepth);
}

void TutorialArrowOnScreen::start() {
    std::vector<engine::MeshRenderer*> meshes;
    object().getComponentsInChildren(meshes, true);
    for (engine::MeshRenderer* m : meshes) m->setEnabled(false);
    // A screen image is placed by its own object's position, so the picture is an object of the scene's root.
    engine::SceneObject& picture = scene().createObject(object().name() + " Picture");
    picture.addComponent<engine::ScreenImage>();
    mgPicture = &picture;
    place();
}

void TutorialArrowOnScreen::lateUpdate() { place(); }

// The picture is no child of the arrow, so it would stay on screen if it were not removed here.
void TutorialArrowOnScreen::onDestroy() {
    if (engine::SceneObject* p = mgPicture.get())
        if (!p->destroyRequested()) scene().destroy(*p);
    mgPicture.reset();
}

void TutorialArrowOnScreen::place() {
    engine::SceneObject* picture = mgPicture.get();
    if (!picture) return;
    auto* image = picture->getComponent<engine::ScreenImage>();
    engine::Camera* camera = engine::Camera::main(scene());
    const engine::Screen& s = context().screen;
    if (!image || !camera || s.width <= 0 || s.height <= 0) return;
    const engine::Vec3 tip = camera->worldToScreenPoint(transform().position());
    const engine::Vec3 tail = camera->worldToScreenPoint(transform().position() + transform().up() * mfLength);
    // Both ends must lie in front of the camera, since a point behind it has no usable screen
    // position.
    const bool shown = tip.z > 0.f && tail.z > 0.f;
    if (image->enabled() != shown) image->setEnabled(shown);
    if (!shown) return;
    const engine::Vec2 d{tip.x - tail.x, tip.y - tail.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float across = length * mfThickness;
    // With the tip at (300, 200) and the tail at (200, 240), d is (100, -40): sideways, not
    // mirrored, about 108 pixels long and, at a thickness of 0.47, about 51 across. Equal amounts
    // count as sideways.
    const bool sideways = std::fabs(d.x) >= std::fabs(d.y);
    image->setTexture(sideways ? mStrRightTexture : mStrUpTexture);
    // Left and down are the same pictures mirrored.
    const bool mirrored = sideways ? d.x < 0.f : d.y < 0.f;
    // A rectangle that starts at 1 with size -1 runs the texture backwards, which mirrors it on
    // that axis.
    image->setUvRect(sideways ? (mirrored ? engine::Rect{1, 0, -1, 1} : engine::Rect{0, 0, 1, 1})
                              : (mirrored ? engine::Rect{0, 1, 1, -1} : engine::Rect{0, 0, 1, 1}));
    // The inset reaches half the size to either side of the object's position, which is why the
    // position set below is the middle of the arrow and not its tip.
    image->setPixelInset(sideways ? engine::Rect{-length * 0.5f, -across * 0.5f, length, across}
                                  : engine::Rect{-across * 0.5f, -length * 0.5f, across, length});
    const float midX = (tip.x + tail.x) * 0.5f, midY = (tip.y + tail.y) * 0.5f;
    picture->transform().setPosition({midX / static_cast<float>(s.width), midY / static_cast<float>(s.height), mfDepth});
}

}  // namespace game
