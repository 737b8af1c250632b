#pragma once
// TutorialMovement: the bobbing arrow of a tutorial level's loaded screen. It moves along its own up direction
// and back, switching every 0.2 s, at the level's _SpeedToMove.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/core/levels_details.h"
#include "game/core/timer_count.h"

namespace game {

enum class ArrowAnimationState : int { MoveForward = 0, MoveBackWard = 1 };
std::span<const char* const> enumNames(ArrowAnimationState);

class TutorialMovement : public engine::Component {
public:
    TutorialValues _TutorialValues;  ///< set by the interface controller from the level record
    ArrowAnimationState _ArrowAnimationState = ArrowAnimationState::MoveForward;
    engine::Ref<engine::SceneObject> mtTransform;
    TimerCount DelayTimerCount;
    float mfDelayTime = 0.2f;  ///< s between turns

    /// Restarts the turn timer; 1 moves backward, anything else forward.
    void ChangeState(int index);

    void onEnable() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;

private:
    bool begun_ = false;
};

}  // namespace game
