#pragma once
// A sprite in the street: a quad (the MeshRenderer on its object) textured with one atlas frame and sized
// from the frame's pixels at 32 pixels a world unit, times `mfScale`. Animations are made by code from frame
// names and run as FrameAnimations. Like AnimationFrameHandler it finishes its set-up one frame after it starts
// (through SpriteStartUpScript).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/frames/animation_frame_handler.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class SpriteData : public engine::Component, public FrameSource {
public:
    std::vector<AnimationDataParams> _ArrAnimationdata;
    engine::Ref<SpriteAtlasDataHandler> _SpriteAtlasDataHandler;
    std::string _SpriteFrameName;
    int _ZOrder = 0;  ///< draw layer among sprites: higher in front
    std::function<void()> animationCompleteCallBack;
    engine::Vec2 mvSpriteOriginalSize{0.f};  ///< pixels of the first frame shown
    float mfInversePTMRatio = 1.f / 32;      ///< world units a pixel
    engine::Vec2 mfScale{1.f, 1.f};
    bool mbInitialized = false;
    std::string mdefaultAnimation;

    void Init();
    void setScale(engine::Vec2 pScale);
    void setColor(engine::Color pSpriteColor);
    void createAnimationWithFrameNames(const std::vector<std::string>& pFrameNames, const std::string& animationName,
                                       int loops, float fps);
    void runAnimationWithAnimationName(const std::string& p_name);
    void removeSprite();
    void setVisible(bool p_boolVal);
    void onAnimationCompleted();

    std::vector<engine::Vec4> getUVCoordForAnimationName(const std::string& name) override;
    engine::SceneObject* frameAnchor() override { return &object(); }

    void start() override;
    void fields(engine::Fields& f) override;

private:
    engine::MeshRenderer* sprite() const;
    bool removed_ = false;
    engine::Ref<FrameAnimation> current_;
};

/// Finishes the set-up of the SpriteData on its object on its first frame, once.
class SpriteStartUpScript : public engine::Component {
public:
    void update() override;
};

/// Orders two sprites by draw layer, ascending: 1 when the first is higher, -1 when lower, 0 when equal.
int SpriteDrawLayerComparer(const SpriteData& a, const SpriteData& b);

}  // namespace game
