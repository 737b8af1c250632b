/*
 * Moves a target in a straight line in x and y, leaving z as it is. begin captures the start,
 * direction and distance; update advances progress and place turns it into a position. CMoveBy
 * differs only in working out its destination from an offset when it is run, then shares the same
 * path.
 */
#include "game/actions/action_move.h"

#include "engine/app/log.h"

namespace game {

void CMoveTo::actionWith(engine::SceneObject* pTarget, engine::Vec2 pEndPos, float pDuration) {
    pTargetObject = pTarget;
    _DestinationPos = pEndPos;
    _duration = pDuration;
}

// Returns false, with the state unchanged, when there is no target.
bool CMoveTo::begin() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return false;
    }
    engine::Transform& t = pTargetObject->transform();
    engine::Vec3 p = t.position();
    _StartPos = {p.x, p.y};
    meState = ActionState::ActionRun;
    mfRate = rateFor(_duration);
    t.setPosition({_StartPos.x, _StartPos.y, p.z});
    engine::Vec2 direction = _DestinationPos - _StartPos;
    mfDistanceMagnitude = glm::length(direction);
    // A target already at its destination has no direction; zero avoids a division by zero.
    mvNormalized = mfDistanceMagnitude > 0.f ? direction / mfDistanceMagnitude : engine::Vec2{0.f};
    mfMagnitudeDisplacement = 0.f;
    noteRun();
    return true;
}

void CMoveTo::runAction() { begin(); }

void CMoveTo::place(float completion) {
    // With no distance to cover there is nothing to write, yet update still lets the duration pass
    // before reporting.
    if (mfDistanceMagnitude <= 0.f || !pTargetObject) return;
    engine::Transform& t = pTargetObject->transform();
    // From (0, 0) to (40, 30) the distance is 50 and the direction (0.8, 0.6), so completion 0.25
    // gives (10, 7.5).
    engine::Vec2 xy = completion >= 1.f ? _DestinationPos
                                        : _StartPos + mvNormalized * (mfDistanceMagnitude * completion);
    t.setPosition({xy.x, xy.y, t.position().z});
}

void CMoveTo::update() {
    if (!_SelfUpdate || meState != ActionState::ActionRun || !mayAdvance()) return;
    mfMagnitudeDisplacement = stepped(mfMagnitudeDisplacement, frameDelta(), mfRate);
    place(mfMagnitudeDisplacement);
    // A target that disappeared stops the move for good.
    if (reachedEnd(mfMagnitudeDisplacement) && pTargetObject) {
        engine::Transform& t = pTargetObject->transform();
        // reachedEnd accepts progress slightly below 1, where place stops just short, so the exact
        // destination is written here.
        t.setPosition({_DestinationPos.x, _DestinationPos.y, t.position().z});
        meState = ActionState::ActionComplete;
        reportCompletion();
    }
}

// Uses the start and direction stored by begin, so the action must have been run first. The state
// stays as it is and nothing is reported.
void CMoveTo::setCompletion(float completion) {
    mfMagnitudeDisplacement = completion;
    place(completion);
}

void CMoveBy::actionWith(engine::SceneObject* pTarget, engine::Vec2 pOffset, float pDuration) {
    pTargetObject = pTarget;
    mvOffset = pOffset;
    _duration = pDuration;
}

void CMoveBy::runAction() {
    if (!pTargetObject) {
        engine::logLine(kMissingTarget);
        return;
    }
    engine::Vec3 p = pTargetObject->transform().position();
    // Worked out at each run, so running again moves the target by a further offset. It has to
    // precede begin, which derives direction and distance from _DestinationPos.
    _endPos = engine::Vec2{p.x, p.y} + mvOffset;
    _DestinationPos = _endPos;
    begin();
}

}  // namespace game
