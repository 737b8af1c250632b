#include "game/streets/wi/cable_car_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus/bonus_object_handler.h"

namespace game {

ENGINE_COMPONENT(CableCarHandler);

void CableCarHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("CableType", CableType);
    f("_fMaxRange", _fMaxRange);
    f("_fMinRange", _fMinRange);
    f("BonusChildObject", BonusChildObject);
}

void CableCarHandler::start() {
    InitElements();
    mytransform = &object();
    // The car starts at an end of the cable, with its token showing.
    if (CableType == TYPE::PARENT) showBonusAgain();
}

void CableCarHandler::fixedUpdate() {
    if (CableType != TYPE::PARENT) return;
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    const float step = _fSpeedToMove * static_cast<float>(time().delta());
    if (_objectsState == ObjectsState::_scoringState) p.z = engine::moveTowards(p.z, _fMaxRange, step);
    else if (_objectsState == ObjectsState::_destroyingstate) p.z = engine::moveTowards(p.z, _fMinRange, step);
    t.setLocalPosition(p);
    if (engine::approximately(p.z, _fMinRange) && _objectsState != ObjectsState::_scoringState) {
        _objectsState = ObjectsState::_scoringState;
        showBonusAgain();
    } else if (engine::approximately(p.z, _fMaxRange) && _objectsState != ObjectsState::_destroyingstate) {
        _objectsState = ObjectsState::_destroyingstate;
        showBonusAgain();
    }
}

// A token that was collected stays collected: shown again it still stops balls but scores no more.
void CableCarHandler::showBonusAgain() {
    engine::SceneObject* bonus = BonusChildObject.get();
    if (!bonus) return;
    bonus->setActive(true);
    for (engine::SceneObject* o = bonus; o; o = o->childCount() > 0 ? o->child(0) : nullptr) {
        o->setActive(true);
        if (auto* b = o->getComponent<BonusObjectHandler>()) {
            b->getRandomScore();
            break;
        }
    }
}

void CableCarHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void CableCarHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE) {
    if (!beginStepGuard(mbISHitted)) return;
    if (GameManager* g = gm()) g->CablecarhitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
    // The cabin swings on its hanger (the car above it has nothing to swing).
    animationHitted(&object());
}

}  // namespace game
