/*
 * Looks up named animations and plays them one at a time by attaching a `FrameAnimation` to the
 * object. Set-up has two stages: `start` records the first request and adds a helper component,
 * whose first update calls `Init` to bind the atlas and run what was recorded. `mbInitialized`
 * separates the stages: until it is set, requests are only remembered. A running animation comes
 * back to the handler for its texture rectangles, and its end is passed on through the completion
 * call-back.
 */
#include "game/frames/animation_frame_handler.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/frames/frame_target.h"

namespace game {

ENGINE_COMPONENT(AnimationFrameHandler);
ENGINE_COMPONENT(AnimationStartUpScr);

void AnimationDataParams::fields(engine::Fields& f) {
    f("_name", _name);
    f("_frameNames", _frameNames);
    f("_fps", _fps);
    f("_loopCycles", _loopCycles);
}

void AnimationFrameHandler::fields(engine::Fields& f) {
    f("_anchor", _anchor);
    f("_ArrAnimationdata", _ArrAnimationdata);
    f("_SpriteAtlasDataHandler", _SpriteAtlasDataHandler);
    f("_SpriteFrameName", _SpriteFrameName);
    f("_scale", _scale);
    f("mbResizeAnchor", mbResizeAnchor);
}

void AnimationFrameHandler::start() {
    if (!_anchor) _anchor = &object();
    runAnimationNamed(kStartAnimation);
    if (!getComponent<AnimationStartUpScr>()) object().addComponent<AnimationStartUpScr>();
}

void AnimationStartUpScr::update() {
    // Once only: the handler removes this component when its set-up succeeds; otherwise it stops here.
    setEnabled(false);
    if (auto* handler = getComponent<AnimationFrameHandler>()) handler->Init();
}

// An atlas handler set in the data wins over one on the same object. When neither is available,
// `mbInitialized` stays false, so `Init` can be called again later.
void AnimationFrameHandler::Init() {
    if (mbInitialized) {
        engine::logLine("Initiailization more than once");
        return;
    }
    SpriteAtlasDataHandler* atlas = _SpriteAtlasDataHandler.get();
    if (!atlas) atlas = getComponent<SpriteAtlasDataHandler>();
    if (!atlas || !atlas->available()) {
        engine::logLine("Sprite manager or atlas not available");
        return;
    }
    _SpriteAtlasDataHandler = atlas;
    if (auto* startUp = getComponent<AnimationStartUpScr>()) scene().destroy(*startUp);
    frame_target::setTexture(object(), atlas->textureName());
    if (!_SpriteFrameName.empty()) setFrameWithName(_SpriteFrameName);
    // Has to be set before the call below, which would otherwise just store the name again.
    mbInitialized = true;
    if (!mdefaultAnimation.empty()) runAnimationNamed(mdefaultAnimation);
}

// With duplicate names the first entry wins. The pointer leads into `_ArrAnimationdata` and is
// valid only until that list changes.
const AnimationDataParams* AnimationFrameHandler::getAnimationDataForAnimationName(const std::string& name) const {
    for (const auto& a : _ArrAnimationdata)
        if (a._name == name) return &a;
    return nullptr;
}

// Before set-up a later request replaces an earlier one, so only the last name is played.
void AnimationFrameHandler::runAnimationNamed(const std::string& animationName) {
    if (!mbInitialized) {
        mdefaultAnimation = animationName;
        return;
    }
    if (FrameAnimation* current = mCurFrameAnimation.get()) {
        // Stopped as well as destroyed, so it takes no further step should its update still be
        // called before it is removed.
        current->stopAction();
        scene().destroy(*current);
        mCurFrameAnimation = nullptr;
    }
    const AnimationDataParams* data = getAnimationDataForAnimationName(animationName);
    // The previous animation has already been stopped here, so an unknown name leaves none
    // running.
    if (!data) {
        engine::logLine("Animation doesnt exist");
        return;
    }
    FrameAnimation& anim = runFrameAnimation(*this, *data, [this] { AnimationCompleted(mCurFrameAnimation.get()); });
    mCurFrameAnimation = &anim;
}

FrameAnimation& runFrameAnimation(engine::Component& owner, const AnimationDataParams& data,
                                  std::function<void()> completed) {
    auto& anim = owner.object().addComponent<FrameAnimation>();
    anim.animationName = data._name;
    // `_fps` sets the length of a whole cycle, not a frame rate: 30 gives 0.5 s, which five frames
    // share at 0.1 s each.
    anim._duration = data._fps / 60.f;
    anim._repeatCount = data._loopCycles;
    // The token outlives the owner, so the call-back can tell that the owner is gone before
    // calling into it.
    auto life = owner.lifeToken();
    anim.animationCompleteCallBack = [life, completed = std::move(completed)](FrameAnimation*) {
        if (life && life->alive && completed) completed();
    };
    // Must come last, because running reads the name and the duration set above.
    anim.runAction();
    return anim;
}

// An unknown frame is logged and yields an all-zero rectangle, so callers always get a value.
engine::Vec4 AnimationFrameHandler::getUVCoordForFrame(const std::string& frameName) {
    SpriteAtlasDataHandler* atlas = _SpriteAtlasDataHandler.get();
    if (auto uv = atlas ? atlas->textureRect(frameName) : std::nullopt) return *uv;
    engine::logLine("Sprite frame named " + frameName + " unavailable");
    return {0, 0, 0, 0};
}

void AnimationFrameHandler::setFrameWithName(const std::string& frameName) {
    frame_target::setWindow(object(), getUVCoordForFrame(frameName));
}

std::vector<engine::Vec4> AnimationFrameHandler::getUVCoordForAnimationName(const std::string& name) {
    const AnimationDataParams* data = getAnimationDataForAnimationName(name);
    if (!data) {
        engine::logLine("No such animation available");
        // An unknown animation yields one zero rectangle, not an empty list.
        return {engine::Vec4{0.f}};
    }
    std::vector<engine::Vec4> out;
    out.reserve(data->_frameNames.size());
    for (const auto& frame : data->_frameNames) out.push_back(getUVCoordForFrame(frame));
    return out;
}

void AnimationFrameHandler::setVisible(bool p_boolVal) { frame_target::setVisible(object(), p_boolVal); }

void AnimationFrameHandler::AnimationCompleted(FrameAnimation*) {
    if (animationCompleteCallBack) animationCompleteCallBack();
}

}  // namespace game
