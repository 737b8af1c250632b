#pragma once
// Scales a target's local scale in x and y to an end value; the z scale read at runAction stays. Its
// setCompletion does not store the progress, so a wrapped scale keeps its own linear progress beside the
// eased one.
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"

namespace game {

class CScaleTo : public CAction {
public:
    engine::Ref<engine::SceneObject> pTargetObject;
    engine::Vec2 _StartScale{1.f};
    engine::Vec2 _EndScale{1.f};
    engine::Vec2 mvNormalized{0.f};
    float mfScaleZ = 1.f;
    float mfDistanceMagnitude = 0.f;
    float mfMagnitudeDisplacement = 0.f;
    float mfRate = 1.f;
    ActionState meState = ActionState::ActionNotRunning;

    void actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndScale, float pDuration);
    /// With equal start and end the old progress is kept (a restart then completes at its first update).
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float completion) override;
    void start() override { _SelfUpdate = true; }
    void update() override;
};

}  // namespace game
