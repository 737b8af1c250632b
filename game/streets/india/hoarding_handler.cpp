// The box's turn is counted in degrees turned rather than read back from its Euler angles, whose x reading
// folds over at 90 degrees; a half turn shows the second face, a full turn brings the first face back.
#include "game/streets/india/hoarding_handler.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(Hoardinghandler);

namespace {
constexpr float kHalfTurn = 180.f;
}  // namespace

void Hoardinghandler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("_HoardingType", _HoardingType);
}

void Hoardinghandler::start() {
    InitElements();
    mtTransform = &transform();
    // A fixed angle per physics step.
    mvRotatingVector = {_fSpeedToRotate * static_cast<float>(time().fixedDelta()), 0, 0};
}

void Hoardinghandler::fixedUpdate() {
    if (_HoardingType == eHOARDINGTYPE::Hoarding) return;
    const bool turningOver = _objectsState == ObjectsState::_scoringState && mbIsToRotate;
    const bool turningBack = _objectsState == ObjectsState::_destroyingstate;
    if (!turningOver && !turningBack) return;
    // The last step of each turn lands exactly on the face.
    const float face = turningOver ? kHalfTurn : 360.f;
    const float step = std::min(mvRotatingVector.x, face - turned_);
    mtTransform->rotate({step, 0, 0}, engine::Space::Self);
    turned_ += step;
    if (turningOver && turned_ >= kHalfTurn) {
        mbIsToRotate = false;
        if (IndiaStreetHandler* s = street()) s->HoardingCountStatus(1);
    } else if (turningBack && turned_ >= face) {
        turned_ = 0;
        mbIsToRotate = true;
        _objectsState = ObjectsState::_initialisedState;
    }
}

void Hoardinghandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void Hoardinghandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (_objectsState != ObjectsState::_initialisedState) return;
    _objectsState = ObjectsState::_scoringState;
    if (GameManager* g = gm()) g->HoardingHitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
