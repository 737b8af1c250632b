/*
 * Shows one atlas frame on the object's mesh and plays named frame animations on it. start adds a
 * SpriteStartUpScript, whose first update calls Init; Init finds the atlas, sets texture, window
 * and scale, and then runs the animation asked for in the meantime. Until mbInitialized is set, a
 * request to run an animation is only remembered, and a later request replaces it.
 */
#include "game/frames/sprite_data.h"

#include "engine/app/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/frames/frame_target.h"

namespace game {

ENGINE_COMPONENT(SpriteData);
ENGINE_COMPONENT(SpriteStartUpScript);

int SpriteDrawLayerComparer(const SpriteData& a, const SpriteData& b) {
    // Compared and not subtracted, so layers far apart cannot overflow the int.
    return a._ZOrder > b._ZOrder ? 1 : (a._ZOrder < b._ZOrder ? -1 : 0);
}

void SpriteData::fields(engine::Fields& f) {
    f("_ArrAnimationdata", _ArrAnimationdata);
    f("_SpriteAtlasDataHandler", _SpriteAtlasDataHandler);
    f("_SpriteFrameName", _SpriteFrameName);
    f("_ZOrder", _ZOrder);
    f("mfScale", mfScale);
}

// Gives null once removeSprite has run, even though the renderer is still on the object; this is
// what turns later calls for colour, visibility, scale and animation into no-ops on the quad.
engine::MeshRenderer* SpriteData::sprite() const { return removed_ ? nullptr : getComponent<engine::MeshRenderer>(); }

void SpriteData::start() {
    if (!getComponent<SpriteStartUpScript>()) object().addComponent<SpriteStartUpScript>();
}

void SpriteStartUpScript::update() {
    // Switched off before the call, so Init gets one try from here, even when it finds no atlas.
    setEnabled(false);
    if (auto* s = getComponent<SpriteData>()) s->Init();
}

void SpriteData::Init() {
    if (mbInitialized) {
        engine::logLine("Initiailization more than once");
        return;
    }
    SpriteAtlasDataHandler* atlas = _SpriteAtlasDataHandler.get();
    if (!atlas) atlas = getComponent<SpriteAtlasDataHandler>();
    if (!atlas || !atlas->available() || !sprite()) {
        engine::logLine("Sprite manager or atlas not available");
        return;
    }
    // Kept because the animation methods look only at this reference; without it an atlas found on
    // the same object would be unknown to them.
    _SpriteAtlasDataHandler = atlas;
    if (auto* startUp = getComponent<SpriteStartUpScript>()) scene().destroy(*startUp);
    engine::MeshRenderer* quad = sprite();
    quad->material().texture = atlas->textureName();
    quad->material().transparent = true;
    if (auto frame = atlas->getLoadedSpriteData(_SpriteFrameName)) {
        mvSpriteOriginalSize = {static_cast<float>(frame->_iWidth), static_cast<float>(frame->_iHeight)};
        // The dereference relies on the lookup just above: textureRect searches the same table for
        // the same name.
        frame_target::setWindow(object(), *atlas->textureRect(_SpriteFrameName));
    } else {
        // Set-up still goes on. The original size keeps its value, 0 by default, and then the
        // scale in x and y becomes 0 as well.
        engine::logLine("Sprite frame named " + _SpriteFrameName + " unavailable");
    }
    // Must be set before the default animation is run, or that call would just store the name
    // again.
    mbInitialized = true;
    setScale(mfScale);
    if (!mdefaultAnimation.empty()) runAnimationWithAnimationName(mdefaultAnimation);
}

void SpriteData::setScale(engine::Vec2 pScale) {
    mfScale = pScale;
    if (!sprite()) return;
    const engine::Vec3 s = transform().localScale();
    // A frame of 64 by 32 pixels at 1/32 unit a pixel and a scale of (1.5, 1) gives a quad scale
    // of 3 by 1. The depth scale is kept.
    transform().setLocalScale({mvSpriteOriginalSize.x * mfInversePTMRatio * pScale.x,
                               mvSpriteOriginalSize.y * mfInversePTMRatio * pScale.y, s.z});
}

void SpriteData::setColor(engine::Color pSpriteColor) {
    if (engine::MeshRenderer* quad = sprite()) quad->material().color = pSpriteColor;
}

void SpriteData::setVisible(bool p_boolVal) {
    if (engine::MeshRenderer* quad = sprite()) quad->setEnabled(p_boolVal);
}

void SpriteData::createAnimationWithFrameNames(const std::vector<std::string>& pFrameNames,
                                               const std::string& animationName, int loops, float fps) {
    AnimationDataParams anim{animationName, {}, fps, loops};
    SpriteAtlasDataHandler* atlas = _SpriteAtlasDataHandler.get();
    for (const auto& name : pFrameNames) {
        // Unknown names are left out, so the animation may end up shorter than the list, or empty.
        // Without an atlas reference every name is dropped.
        if (atlas && atlas->getLoadedSpriteData(name)) anim._frameNames.push_back(name);
        else engine::logLine("No name present for frame please add in animation frame array");
    }
    _ArrAnimationdata.push_back(std::move(anim));
}

std::vector<engine::Vec4> SpriteData::getUVCoordForAnimationName(const std::string& name) {
    std::vector<engine::Vec4> out;
    SpriteAtlasDataHandler* atlas = _SpriteAtlasDataHandler.get();
    for (const auto& a : _ArrAnimationdata) {
        if (a._name != name) continue;
        for (const auto& frame : a._frameNames) {
            auto uv = atlas ? atlas->textureRect(frame) : std::nullopt;
            // A missing frame still takes a place, as an all-zero window, so the result keeps the
            // length and order of the frame names.
            out.push_back(uv ? *uv : engine::Vec4{0.f});
        }
        return out;
    }
    return out;
}

void SpriteData::runAnimationWithAnimationName(const std::string& p_name) {
    if (!mbInitialized) {
        mdefaultAnimation = p_name;
        return;
    }
    if (!sprite()) return;
    const AnimationDataParams* data = nullptr;
    for (const auto& a : _ArrAnimationdata)
        if (a._name == p_name) data = &a;
    // An unknown name leaves the running animation alone, because the old one is stopped only
    // after this test.
    if (!data) return;
    if (FrameAnimation* old = current_.get()) {
        // The old animation is stopped and destroyed before the new one starts, so that two do not
        // drive the same quad.
        old->stopAction();
        scene().destroy(*old);
    }
    current_ = &runFrameAnimation(*this, *data, [this] { onAnimationCompleted(); });
}

void SpriteData::onAnimationCompleted() {
    if (animationCompleteCallBack) animationCompleteCallBack();
}

void SpriteData::removeSprite() {
    if (FrameAnimation* old = current_.get()) old->stopAction();
    if (engine::MeshRenderer* quad = sprite()) quad->setEnabled(false);
    // Set last, since sprite() gives null from here on and the line above needs the renderer to
    // hide it.
    removed_ = true;
}

}  // namespace game
