#pragma once
// Moves a target's position in x and y along a cubic Bezier curve (z kept). CBezierBy takes the control
// points and end as offsets from where the target is at runAction; CBezierTo takes absolute points, turned
// into offsets from the target's position at configuration, and snaps to the absolute end on its last frame.
// setCompletion does nothing, so an ease wrapper only times a path: it flies linearly in time.
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "game/actions/action.h"

namespace game {

/// Control points and end of a path, relative to its start.
struct cBezierConfig {
    engine::Vec2 controlPoint_1{0.f};
    engine::Vec2 controlPoint_2{0.f};
    engine::Vec2 endPosition{0.f};
};

/// The cubic Bernstein form (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d; t is not clamped.
float bezierAt(float a, float b, float c, float d, float t);

class CBezierBy : public CAction {
public:
    engine::Ref<engine::SceneObject> pTargetObject;
    cBezierConfig mConfig;
    engine::Vec2 _StartPos{0.f};
    /// Where the last frame puts the target.
    engine::Vec2 _EndPos{0.f};
    float mfMagnitudeDisplacement = 0.f;
    float mfRate = 1.f;
    ActionState meState = ActionState::ActionNotRunning;

    virtual void actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                            engine::Vec2 pControlPoint2, float pDuration);
    /// A new object named "CBezierBy" carrying a configured (not running) path.
    static CBezierBy& create(engine::Scene& scene, engine::SceneObject* pTarget, engine::Vec2 pEndPos,
                             engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2, float pDuration);
    void runAction() override;
    void pauseAction() override { pauseState(meState); }
    void resumeAction() override { resumeState(meState); }
    void setCompletion(float) override {}
    void start() override { _SelfUpdate = true; }
    void update() override;
};

class CBezierTo : public CBezierBy {
public:
    /// The absolute end point given at configuration.
    engine::Vec2 mvAbsoluteEnd{0.f};

    void actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                    engine::Vec2 pControlPoint2, float pDuration) override;
    /// A new object named "CBezierTo" carrying a configured (not running) path.
    static CBezierTo& create(engine::Scene& scene, engine::SceneObject* pTarget, engine::Vec2 pEndPos,
                             engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2, float pDuration);
    void runAction() override;
};

}  // namespace game
