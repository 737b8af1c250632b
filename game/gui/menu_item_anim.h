#pragma once
// A combined entry-and-exit animation a screen may carry on an item instead of the two separate ones (the item
// manager does not drive it): in from _StartPos to _EndPos, and back out again on request.
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/actions/ease_type.h"

namespace game {

class MenuItemAnim : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mAnimObj;
    std::function<void()> onEnterCallBack;
    std::function<void()> onExitCallBack;
    engine::Vec3 _StartPos{0.f};
    engine::Vec3 _EndPos{0.f};
    engine::Vec2 _StartScale{1.f};
    engine::Vec2 _EndScale{1.f};
    bool _FadeIn = true;
    engine::Color _StartColor{1, 1, 1, 1};
    engine::Color _EndColor{1, 1, 1, 1};
    float _InitialStartDelay = 1.f;
    float _InitialExitDelay = 1.f;
    float _duration = 1.f;
    float _exitDuration = 1.f;
    bool _VisibleOnStart = true;
    EaseActionType _actionType = EaseActionType::EaseNormal;
    EaseType _easeType = EaseType::EaseIn;

    /// Waits _InitialStartDelay, then moves in; calls `pCallBack` when in place.
    void beginAnimationWithCallBack(std::function<void()> pCallBack);
    /// Waits _InitialExitDelay, then moves back to the start state; calls `pCallBack` when out.
    void beginReverseAnimationWithCallBack(std::function<void()> pCallBack);
    void beginEntryAnimation();
    void reverseAnimation();
    void beginAnimationFinished();
    void reverseAnimationFinished();
    void stopAllActions();

    void fields(engine::Fields& f) override;

private:
    void setImageVisible(bool on);
    void runAfter(const char* holderName, float delay, void (MenuItemAnim::*step)());
};

}  // namespace game
