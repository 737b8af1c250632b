/*
 * Shows a fraction as a cut texture and a scaled anchor, and moves it steadily towards a target.
 * fixedUpdate() first shows _Completion and then advances it, so a new value appears one physics
 * step later. setCompletion() only draws and leaves _Completion alone, so a value passed from
 * outside lasts until the next step.
 */
#include "game/gui/progrssbar_script.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "engine/ui/screen_image.h"

namespace game {

ENGINE_COMPONENT(ProgrssbarScript);

namespace {
// In the order of the enumerator values, 0 and 1.
const char* const kBarTypeNames[] = {"Horizontal", "Vertical"};
float unit(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

std::span<const char* const> enumNames(ProgressBarType) { return kBarTypeNames; }

void ProgrssbarScript::fields(engine::Fields& f) {
    f("_AnchorObjectTransform", _AnchorObjectTransform);
    f("_Type", _Type);
    f("_Completion", _Completion);
    f("_dummyCompletion", _dummyCompletion);
    f("speed", speed);
}

// The bar starts full: both fractions become 1, whatever was authored or set earlier. The anchor's
// scale has to be read before started_ lets setCompletion() overwrite it.
void ProgrssbarScript::start() {
    if (!_AnchorObjectTransform) _AnchorObjectTransform = &object();
    mvAnchorScale = _AnchorObjectTransform->transform().localScale();
    started_ = true;
    _dummyCompletion = 1;
    _Completion = 1;
    setCompletion(_Completion);
}

void ProgrssbarScript::setTarget(float completion) { _dummyCompletion = unit(completion); }

void ProgrssbarScript::fixedUpdate() {
    setCompletion(_Completion);
    const float step = speed * static_cast<float>(time().fixedDelta());
    const float target = unit(_dummyCompletion);
    // The limit stops the value at the target: at 0.995 with a step of 0.01 and a target of 1 it
    // lands on 1, not 1.005.
    if (_Completion < target) _Completion = std::min(target, _Completion + step);
    else if (_Completion > target) _Completion = std::max(target, _Completion - step);
}

void ProgrssbarScript::setCompletion(float completion) {
    const float c = unit(completion);
    const bool horizontal = _Type == ProgressBarType::Horizontal;
    // At c = 0.25 a horizontal bar shows the texture from 0.75 to 1, a vertical one from 0 to
    // 0.25.
    if (horizontal) {
        mvTextureScale = {c, 1};
        mvTextureOffset = {1 - c, 0};
    } else {
        mvTextureScale = {1, c};
        mvTextureOffset = {0, 0};
    }
    // Along the bar the anchor's scale becomes c itself, not a multiple of the scale it started
    // with; the other two axes keep theirs.
    if (started_)
        if (engine::SceneObject* anchor = _AnchorObjectTransform.get())
            anchor->transform().setLocalScale(horizontal ? engine::Vec3{c, mvAnchorScale.y, mvAnchorScale.z}
                                                         : engine::Vec3{mvAnchorScale.x, c, mvAnchorScale.z});
    if (auto* image = getComponent<engine::ScreenImage>())
        image->setUvRect({mvTextureOffset.x, mvTextureOffset.y, mvTextureScale.x, mvTextureScale.y});
    if (auto* mesh = getComponent<engine::MeshRenderer>()) {
        mesh->material().textureOffset = mvTextureOffset;
        mesh->material().textureScale = mvTextureScale;
    }
}

}  // namespace game
