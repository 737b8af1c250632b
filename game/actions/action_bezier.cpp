/*
 * Drives a target along a cubic curve in three stages: actionWith stores the path as offsets,
 * runAction captures the start position, and update turns growing progress into positions.
 * CBezierTo reuses all of this by converting its absolute points to offsets first, and replaces
 * only the final position.
 */
#include "game/actions/action_bezier.h"

#include "engine/app/log.h"

namespace game {

// The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
float bezierAt(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

void CBezierBy::actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                           engine::Vec2 pControlPoint2, float pDuration) {
    pTargetObject = pTarget;
    mConfig = {pControlPoint1, pControlPoint2, pEndPos};
    _duration = pDuration;
}

CBezierBy& CBezierBy::create(engine::Scene& scene, engine::SceneObject* pTarget, engine::Vec2 pEndPos,
                             engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2, float pDuration) {
    auto& a = scene.createObject("CBezierBy").addComponent<CBezierBy>();
    a.actionWith(pTarget, pEndPos, pControlPoint1, pControlPoint2, pDuration);
    return a;
}

// Takes the start from the target's present position, so running again repeats the path from
// wherever the target now stands. Without a target the previous state is kept and nothing is
// reported.
void CBezierBy::runAction() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return;
    }
    engine::Vec3 p = pTargetObject->transform().position();
    _StartPos = {p.x, p.y};
    _EndPos = _StartPos + mConfig.endPosition;
    mfRate = rateFor(_duration);
    mfMagnitudeDisplacement = 0.f;
    meState = ActionState::ActionRun;
    noteRun();
}

void CBezierBy::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    mfMagnitudeDisplacement = stepped(mfMagnitudeDisplacement, frameDelta(), mfRate);
    if (!pTargetObject) return;
    engine::Transform& t = pTargetObject->transform();
    float z = t.position().z;
    // The end is written directly rather than evaluated, so rounding in the summed steps leaves no
    // offset. The state changes before the report, so a handler that runs this action again is not
    // overwritten with ActionComplete.
    if (reachedEnd(mfMagnitudeDisplacement)) {
        t.setPosition({_EndPos.x, _EndPos.y, z});
        meState = ActionState::ActionComplete;
        reportCompletion();
        return;
    }
    float s = mfMagnitudeDisplacement;
    const cBezierConfig& c = mConfig;
    // The first point is 0 because the curve is relative to the start, which is added back when
    // the position is set.
    engine::Vec2 offset{bezierAt(0.f, c.controlPoint_1.x, c.controlPoint_2.x, c.endPosition.x, s),
                        bezierAt(0.f, c.controlPoint_1.y, c.controlPoint_2.y, c.endPosition.y, s)};
    t.setPosition({_StartPos.x + offset.x, _StartPos.y + offset.y, z});
}

void CBezierTo::actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, engine::Vec2 pControlPoint1,
                           engine::Vec2 pControlPoint2, float pDuration) {
    engine::Vec2 p{0.f};
    if (pTarget) {
        engine::Vec3 q = pTarget->transform().position();
        p = {q.x, q.y};
    }
    // The qualified call stores the offsets through the base version; an unqualified one would
    // come back here. A null target leaves p at zero, so the points are stored unchanged.
    CBezierBy::actionWith(pTarget, pEndPos - p, pControlPoint1 - p, pControlPoint2 - p, pDuration);
    mvAbsoluteEnd = pEndPos;
}

CBezierTo& CBezierTo::create(engine::Scene& scene, engine::SceneObject* pTarget, engine::Vec2 pEndPos,
                             engine::Vec2 pControlPoint1, engine::Vec2 pControlPoint2, float pDuration) {
    auto& a = scene.createObject("CBezierTo").addComponent<CBezierTo>();
    a.actionWith(pTarget, pEndPos, pControlPoint1, pControlPoint2, pDuration);
    return a;
}

void CBezierTo::runAction() {
    CBezierBy::runAction();
    // Must follow the base call, which sets _EndPos to start plus offset. If configured at x = 10
    // for an end at 50, the offset is 40; run from x = 15, the curve heads for 55, but the last
    // frame puts the target at 50.
    _EndPos = mvAbsoluteEnd;
}

}  // namespace game
