#pragma once
// Waits `_duration` seconds of frame time, then reports. It advances every frame while running, whatever
// _SelfUpdate says; a duration of 0 completes at its first per-frame update.
#include "game/actions/action.h"

namespace game {

class CDelayTime : public CAction {
public:
    /// 0 to 1.
    float mfCompletion = 0.f;
    /// 1 / duration.
    float mfRate = 1.f;
    ActionState meState = ActionState::ActionNotRunning;

    void actionWithDuration(float duration);
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void update() override;
};

}  // namespace game
