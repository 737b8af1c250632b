#pragma once
// A flip-book action: steps through the frames of one named animation, moving and scaling the texture window
// of its object and rescaling the anchor to each frame's size. The frames and the anchor come from the frame
// source on the same object (AnimationFrameHandler or SpriteData). A cycle lasts `_duration`; the first step
// shows frame 1 and frame 0 comes last. `_repeatCount` more cycles follow (negative: without end), then the
// completion call-back.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/actions/action.h"

namespace game {

class FrameAnimation;

/// Where a FrameAnimation takes its frames from.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    /// One texture rectangle (offset x, y, width, height) per frame of the animation.
    virtual std::vector<engine::Vec4> getUVCoordForAnimationName(const std::string& name) = 0;
    /// The object resized with the frames.
    virtual engine::SceneObject* frameAnchor() = 0;
};

class FrameAnimation : public CAction {
public:
    engine::Ref<engine::SceneObject> _anchor;
    int _repeatCount = 0;
    bool _returnToOriginalFrame = false;  ///< kept for the data
    engine::Vec2 _scale{0.5f, 0.5f};
    std::vector<engine::Vec4> uvCoords;
    std::string animationName;
    engine::Vec4 originalUV{0.f};
    engine::Vec3 originalScale{1.f};
    int mfCompletion = 0;  ///< frames stepped in this cycle
    float mfDurationPerFrame = 1.f;
    float mfTime = 0;
    ActionState meState = ActionState::ActionNotRunning;
    int curFrameNumber = 0;
    std::function<void(FrameAnimation* animationScr)> animationCompleteCallBack;

    void ActionWith(float duration) { _duration = duration; }
    void ActionWith(float duration, int repeat) {
        _duration = duration;
        _repeatCount = repeat;
    }
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void stopAction() { meState = ActionState::ActionNotRunning; }
    void setScale(engine::Vec2 pScale) { _scale = pScale; }

    void update() override;
    void fields(engine::Fields& f) override;

private:
    void step();
    void complete();
};

}  // namespace game
