#include "game/scene_helpers/parallax_bg_scr.h"

#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game {

ENGINE_COMPONENT(ParallaxBgScr);

namespace {
float fraction(float v) { return v - std::floor(v); }
}  // namespace

void ParallaxBgScr::fields(engine::Fields& f) {
    f("_goPlayerObjectTransform", _goPlayerObjectTransform);
    f("_fspeedFactor", _fspeedFactor);
    f("_bContiniousScroll", _bContiniousScroll);
}

void ParallaxBgScr::start() {
    if (!_goPlayerObjectTransform) _goPlayerObjectTransform = &object();
    uvPosition = {0, 0};
    if (auto* r = getComponent<engine::MeshRenderer>()) r->material().textureOffset = uvPosition;
    tSpeed = _fspeedFactor * kSpeedPerFactor;
}

void ParallaxBgScr::update() {
    if (_bContiniousScroll) {
        mfdist += tSpeed;
        uvPosition.x = fraction(mfdist);
    } else if (engine::SceneObject* followed = _goPlayerObjectTransform.get()) {
        const float f = fraction(followed->transform().position().x * tSpeed);
        if (f > previousPos) {
            previousPos = (previousPos + f) / 2;
            uvPosition.x = previousPos;
        } else {
            previousPos = f;
            uvPosition.x = 1;
        }
    }
    uvPosition.y = 0;
    if (auto* r = getComponent<engine::MeshRenderer>()) r->material().textureOffset = uvPosition;
}

}  // namespace game
