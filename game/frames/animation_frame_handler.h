#pragma once
// The named flip-book animations of one object. Each animation lists frame names of the object's sprite atlas;
// running one attaches a FrameAnimation that steps through them. The handler finishes its set-up one frame
// after it starts (through AnimationStartUpScr): it then takes the atlas texture, shows `_SpriteFrameName` and
// runs whatever animation was asked for before ("Run" when it starts).
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/frames/frame_animation.h"
#include "game/frames/sprite_atlas_data_handler.h"

namespace game {

/// One named animation: its frames (atlas frame names), `_fps` (the cycle lasts `_fps` / 60 s) and the number
/// of further cycles (`_loopCycles`, negative: without end).
struct AnimationDataParams {
    std::string _name;
    std::vector<std::string> _frameNames;
    float _fps = 60;
    int _loopCycles = 0;
    void fields(engine::Fields& f);
};

class AnimationFrameHandler : public engine::Component, public FrameSource {
public:
    static constexpr const char* kStartAnimation = "Run";

    engine::Ref<engine::SceneObject> _anchor;  ///< resized with the frames; this object by default
    std::vector<AnimationDataParams> _ArrAnimationdata;
    engine::Ref<SpriteAtlasDataHandler> _SpriteAtlasDataHandler;
    std::string _SpriteFrameName;  ///< the frame shown once set up
    engine::Vec2 _scale{0.5f, 0.5f};
    /// Off for images whose size something else owns (entry animations, layout): frames then keep it.
    bool mbResizeAnchor = true;
    std::function<void()> animationCompleteCallBack;
    bool mbInitialized = false;
    engine::Ref<FrameAnimation> mCurFrameAnimation;
    std::string mdefaultAnimation;  ///< asked for before set-up

    void Init();
    void runAnimationNamed(const std::string& animationName);
    void setFrameWithName(const std::string& frameName);
    const AnimationDataParams* getAnimationDataForAnimationName(const std::string& name) const;
    engine::Vec4 getUVCoordForFrame(const std::string& frameName);
    std::vector<engine::Vec4> getUVCoordForAnimationName(const std::string& name) override;
    engine::SceneObject* frameAnchor() override { return mbResizeAnchor ? _anchor.get() : nullptr; }
    void setVisible(bool p_boolVal);
    void AnimationCompleted(FrameAnimation* animation);

    void start() override;
    void fields(engine::Fields& f) override;
};

/// Attaches a FrameAnimation for `data` to the owner's object and runs it: a cycle of `_fps` / 60 s,
/// `_loopCycles` more cycles; `completed` is called when it ends, unless the owner has gone by then.
FrameAnimation& runFrameAnimation(engine::Component& owner, const AnimationDataParams& data,
                                  std::function<void()> completed);

/// Finishes the set-up of the AnimationFrameHandler on its object on its first frame, once.
class AnimationStartUpScr : public engine::Component {
public:
    void update() override;
};

}  // namespace game
