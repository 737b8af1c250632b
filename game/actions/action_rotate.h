#pragma once
// Rotations as Euler angles in degrees, each component interpolated in a straight line with no wrapping at
// 360 (from 350 to 10 turns back through 180).
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"

namespace game {

class CRotateTo : public CAction {
public:
    engine::Ref<engine::SceneObject> pTargetObject;
    engine::Vec3 _StartRot{0.f};
    engine::Vec3 _EndRot{0.f};
    engine::Vec3 mvNormalized{0.f};
    float mfDistanceMagnitude = 0.f;
    float mfMagnitudeDisplacement = 0.f;
    float mfRate = 1.f;
    /// The Euler angles last applied.
    engine::Vec3 mvRot3d{0.f};
    ActionState meState = ActionState::ActionNotRunning;

    void actionWith(engine::SceneObject* pTarget, engine::Vec3 pEndRot, float pDuration);
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float completion) override;
    void start() override { _SelfUpdate = true; }
    void update() override;

protected:
    /// Sets up the line from _StartRot to _EndRot and starts running.
    void beginFrom(engine::Vec3 startRot);
    void apply(float completion);
};

/// A rotation from a given start: the target is first turned at the first update, not at runAction, and a
/// target that disappears makes the action complete at its next update.
class CRotateFromTo : public CRotateTo {
public:
    void actionWith(engine::SceneObject* pTarget, engine::Vec3 pStartRot, engine::Vec3 pEndRot, float pDuration);
    void runAction() override;
    void update() override;

private:
    engine::Vec3 mvGivenStart{0.f};
};

}  // namespace game
