#pragma once
// Straight moves of a target's position in x and y (z is always kept): to a point, or by an offset from
// wherever the target is when the move is run.
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"

namespace game {

class CMoveTo : public CAction {
public:
    engine::Ref<engine::SceneObject> pTargetObject;
    engine::Vec2 _StartPos{0.f};
    engine::Vec2 _DestinationPos{0.f};
    engine::Vec2 mvNormalized{0.f};
    float mfDistanceMagnitude = 0.f;
    /// Progress: 0 at the start, 1 at the end.
    float mfMagnitudeDisplacement = 0.f;
    float mfRate = 1.f;
    ActionState meState = ActionState::ActionNotRunning;

    /// Stores the target, end point and duration; nothing is read from the target until runAction.
    void actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, float pDuration);
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float completion) override;
    void start() override { _SelfUpdate = true; }
    void update() override;

protected:
    /// Reads the start from the target and sets up the straight line to _DestinationPos.
    bool begin();
    void place(float completion);
};

class CMoveBy : public CMoveTo {
public:
    /// The end point, start + offset, computed at runAction.
    engine::Vec2 _endPos{0.f};
    engine::Vec2 mvOffset{0.f};

    void actionWith(engine::SceneObject* pTarget, engine::Vec2 pOffset, float pDuration);
    void runAction() override;
};

}  // namespace game
