#pragma once
// CScrollerScr: a plain drag scroller for any target object (a 3D menu, a picture): a press starts a drag
// from the target's place, holding moves it by the drag times the sensitivity (never clamped), and the
// release springs it back into the bounds over one second. An optional pointer object follows the finger
// (in viewport units when it is a GUI object, else in the world at depth 1) and may hide between drags.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/gui/scroll_and_paging.h"

namespace game {

class CScrollerScr : public engine::Component {
public:
    /// Seconds of the spring back into the bounds.
    static constexpr float kSpringBackSeconds = 1.f;
    /// Speed of moveToPosition, in units a second.
    static constexpr float kMoveSpeed = 10.f;

    eScrollType _ScrollType = eScrollType::ScorllVertical;
    engine::Ref<engine::SceneObject> _Target;
    engine::Ref<engine::SceneObject> _Pointer;
    bool _HidePointerOnInactive = false;
    bool _PointerIsGUI = false;
    float _Sensitivity = 0.02f;
    bool _InvertContol = false;
    int _NumberOfPages = 1;
    engine::Rect _Bounds{0, 0, 0, 0};
    engine::Vec3 pointerPos{0.f}, cameraBasePos{0.f}, clickBasePosition{0.f}, clickMovePosition{0.f};
    bool mouseActive = false;
    bool inputDisabled = false;
    engine::Ref<engine::SceneObject> animationGameObj;

    /// Moves the target to `p` clamped into the bounds, at kMoveSpeed; input waits for the end.
    void moveToPosition(engine::Vec3 p);
    /// The nearest place inside the bounds (x from bounds x to x + width, y from y to y + height).
    engine::Vec3 insideBounds(engine::Vec3 p) const;
    void stopAllAnimations();

    void start() override;
    void update() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    engine::Vec3 axisPoint(engine::Vec2 pointer) const;
    void snapTo(engine::Vec3 p, float seconds);
    void placePointer(engine::Vec2 pointer);
};

}  // namespace game
