/*
 * Turns a train about its pivot a step at a time, first to the marker's yaw and then to the
 * leaving yaw, where the object is destroyed and the street handler is asked for another train.
 * The course hangs on _objectsState: the two turning states lead one into the other, and a hit
 * sets a third that stops the turning and leaves the rest to the TrainLifeTime countdown. Both
 * ways out, the finished turn and the finished countdown, go through leave(). start() has to run
 * first, because it fetches the street and game references that the hit and the leaving use.
 */
#include "game/streets/india/train_handler.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(TrainHandler);

namespace {
constexpr const char* kTrainHitClip = "April 4- sound efx-cricket -india-train hit";
const engine::Vec3 kKnockOff{30, 20, 10};

/// Signed difference b - a of two yaws, in (-180, 180].
float yawDelta(float a, float b) {
    // fmod keeps the sign of b - a, so one correction is enough: from 350 to 10 it gives -340,
    // then +20, the short way round.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
/// Yaws equal to within a hundredth of a degree (the Euler read-back of a turned rotation is not exact).
bool sameYaw(float a, float b) { return std::fabs(yawDelta(a, b)) < 0.01f; }
}  // namespace

void TrainHandler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("eMetroType", eMetroType);
    f("_ScoringRotation", _ScoringRotation);
    f("_DestroyingRotation", _DestroyingRotation);
    f("mTrainLifeTime", mTrainLifeTime);
}

void TrainHandler::start() {
    InitElements();
    mytransform = &transform();
    // A marker already given through setPropsForTrain is kept. With neither that nor a found one,
    // fixedUpdate turns toward _ScoringRotation instead.
    if (!ToRotation) ToRotation = object().parent() ? object().parent()->find("ToRotation") : nullptr;
}

void TrainHandler::setPropsForTrain(engine::SceneObject* toRotation) { ToRotation = toRotation; }

void TrainHandler::fixedUpdate() {
    if (eMetroType != METROTYPE::METROTRAIN) return;
    const float now = static_cast<float>(time().time());
    if (TrainLifeTime.IsTimerFinished(now)) {
        leave();
        return;
    }
    const float step = _fSpeedToRotate * static_cast<float>(time().delta());
    engine::Vec3 e = transform().localEulerAngles();
    auto turnToward = [&](float target) {
        const float d = yawDelta(e.y, target);
        // Landing exactly on the target when it is within one step prevents swinging to and fro
        // across it: with a step of 2 and 1.5 degrees left, the yaw becomes the target.
        e.y = std::fabs(d) <= step ? target : e.y + (d > 0 ? step : -step);
        transform().setLocalEulerAngles(e);
    };
    switch (_objectsState) {
    case ObjectsState::_scoringState: {
        const float target = ToRotation ? ToRotation->transform().localEulerAngles().y : _ScoringRotation;
        turnToward(target);
        // The marker steers the turn but _ScoringRotation decides the change of state, so the two
        // yaws have to agree.
        if (sameYaw(transform().localEulerAngles().y, _ScoringRotation)) _objectsState = ObjectsState::_destroyingstate;
        break;
    }
    case ObjectsState::_destroyingstate:
        turnToward(_DestroyingRotation);
        if (sameYaw(transform().localEulerAngles().y, _DestroyingRotation)) leave();
        break;
    default: break;
    }
}

void TrainHandler::leave() {
    // Destruction may still be pending when the next step comes; this check keeps a second call
    // from booking a second train.
    if (object().destroyRequested()) return;
    if (IndiaStreetHandler* s = street()) s->createTrainAgain(0);
    scene().destroy(object());
}

void TrainHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void TrainHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (eMetroType != METROTYPE::METROTRAIN) return;
    if (_objectsState != ObjectsState::_scoringState && _objectsState != ObjectsState::_destroyingstate) return;
    // Leaving the turning states here makes further contacts return above, so one train scores
    // once and its countdown is not started again.
    _objectsState = ObjectsState::_initialisedState;
    if (GameManager* g = gm()) g->TrainHitStatus(1);
    playClip(kTrainHitClip);
    TrainLifeTime.StartTimer(static_cast<float>(time().time()), mTrainLifeTime);
    if (auto* rb = getComponent<engine::Rigidbody>()) {
        // A kinematic body does not respond to forces, so this must come before the impulse.
        rb->setKinematic(false);
        rb->addForceAtPosition(kKnockOff, PointCollided, engine::ForceMode::Impulse);
    }
    if (IndiaStreetHandler* s = street()) s->GenerateTrainBonus();
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
