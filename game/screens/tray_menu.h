#pragma once
// TrayMenu: the main menu's carousel of the streets. A drag turns it about its vertical axis; let go, it keeps
// turning, slows down and then settles exactly on the nearest item position (every `_RotationAngle`
// degrees). A press and release on the same item (found by a ray from `_ReleativeCam`) selects it: `CallBack`
// is told its name. Input is ignored while `mbCrossPromotionControl` is set or the opt-out pop-up is up.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace game {

using objectSelectedCallBack = std::function<void(const std::string& pString)>;

class TrayMenu : public engine::Component {
public:
    objectSelectedCallBack CallBack;
    float _Sensitivity = 1;
    engine::Vec3 motionAxis{1, 0, 0};
    bool mbRotateEnabled = true;
    engine::Vec2 mvecMousePreviousPosition{0.f}, mvecMouseCurrentPosition{0.f};
    engine::Vec3 mrotCurrentInitialRotation{0.f};
    engine::Vec3 mrotAddedRotation{0.f};
    engine::Vec3 mThrowDirection{0.f};
    bool mouseActive = false;
    engine::Vec3 restRotation{0.f};  ///< spin after release, degrees a frame
    float rotationSpeed = 0.1f;
    float _RotationAngle = 72;
    std::vector<engine::Ref<engine::SceneObject>> _TrayItemArray;
    engine::Ref<engine::Camera> _ReleativeCam;
    engine::Ref<engine::SceneObject> mAnimationObject;  ///< holds the settle actions
    engine::Ref<engine::SceneObject> mCurSelectedItem;
    bool mbCanRotate = true;
    bool mbWaitingForCompleteStop = true;
    bool _ButtonActionEnabled = true;
    float _RayCastDepth = 3;
    bool mbCrossPromotionControl = false;

    /// Where a settle from local Euler y angle `y` ends and how long it takes.
    struct Settle {
        float target = 0, duration = 0.1f;
    };
    static Settle settleFor(float y, float rotationAngle);

    void rotateLeft();
    void rotateRight();
    void settleToNearestAngle();
    void stopAllActions();
    /// The item under screen point `pos`, or nullptr.
    engine::SceneObject* IsObjectSelected(engine::Vec2 pos) const;
    void afterRotateAnimation();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void press(engine::SceneObject* item, bool pressed);
    void touchBegan(engine::Vec2 at);
    void touchEnded(engine::Vec2 at);
};

}  // namespace game
