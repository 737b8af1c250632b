/*
 * Advances a texture window through a list of rectangles on a timer. `runAction` fetches the
 * rectangles and remembers the window and anchor size shown at that moment; `update` collects time
 * and calls `step`, which shows the next frame, and `complete` decides after each full cycle
 * whether to go round again or finish.
 */
#include "game/frames/frame_animation.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "game/frames/frame_target.h"

namespace game {

ENGINE_COMPONENT(FrameAnimation);

void FrameAnimation::fields(engine::Fields& f) {
    f("_duration", _duration);
    f("_repeatCount", _repeatCount);
    f("animationName", animationName);
}

// Starts only from the not-running state: a finished action needs `stopAction` before it can run
// again. Without a frame source on the object nothing happens.
void FrameAnimation::runAction() {
    if (meState != ActionState::ActionNotRunning) return;
    FrameSource* source = object().getComponent<FrameSource>();
    if (!source) return;
    uvCoords = source->getUVCoordForAnimationName(animationName);
    _anchor = source->frameAnchor();
    originalUV = frame_target::window(object());
    if (_anchor) originalScale = frame_target::size(*_anchor);
    mfTime = 0;
    mfCompletion = 0;
    meState = ActionState::ActionRun;
    // A duration of 1 s over four frames gives 0.25 s each.
    mfDurationPerFrame = uvCoords.empty() ? _duration : _duration / static_cast<float>(uvCoords.size());
    noteRun();
}

void FrameAnimation::update() {
    if (meState != ActionState::ActionRun || !mayAdvance()) return;
    mfTime += frameDelta();
    if (mfTime < mfDurationPerFrame) return;
    mfTime = 0;  // at most one step a frame; the remainder is dropped
    step();
}

void FrameAnimation::step() {
    if (uvCoords.empty()) return;
    curFrameNumber = (curFrameNumber + 1) % static_cast<int>(uvCoords.size());
    const engine::Vec4 uv = uvCoords[curFrameNumber];
    frame_target::setWindow(object(), uv);
    if (engine::SceneObject* anchor = _anchor.get()) {
        // A frame of another size than the one shown at the start scales the anchor by the same ratio.
        const float sx = originalUV.z != 0 ? uv.z / originalUV.z : 1.f;
        // A zero starting size can't give a ratio, so the anchor then keeps its scale on that
        // axis. Ratios are taken from the starting size, not the previous frame's, so they don't
        // build up.
        const float sy = originalUV.w != 0 ? uv.w / originalUV.w : 1.f;
        frame_target::setSize(*anchor, {sx * originalScale.x, sy * originalScale.y, originalScale.z});
    }
    if (++mfCompletion >= static_cast<int>(uvCoords.size())) complete();
}

void FrameAnimation::complete() {
    // Counts the cycles still to come: a value of 2 plays three cycles in all.
    if (_repeatCount > 0) {
        --_repeatCount;
        mfCompletion = 0;
        return;
    }
    if (_repeatCount < 0) {
        mfCompletion = 0;
        return;
    }
    // Set before the call-back, so code called from there already sees the action as complete.
    meState = ActionState::ActionComplete;
    if (animationCompleteCallBack) animationCompleteCallBack(this);
    reportCompletion();
}

}  // namespace game
