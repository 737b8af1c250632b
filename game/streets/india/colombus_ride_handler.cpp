/*
 * Lets each ride part score a single time and counts the hits in the game manager, so all parts
 * share one total. The part's own `_objectsState` blocks repeats, and the shared total decides
 * when the street sends the reward.
 */
#include "game/streets/india/colombus_ride_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(ColombusRideHandler);

namespace {
constexpr int kPartsPerReward = 4;
}

void ColombusRideHandler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("_LitMaterial", _LitMaterial);
    f("mbLightUp", mbLightUp);
}

void ColombusRideHandler::start() { InitElements(); }

void ColombusRideHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void ColombusRideHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (_curPowerUp != POWERUPTYPE::NOTHING && _curPowerUp != POWERUPTYPE::BOMB) return;
    if (_objectsState != ObjectsState::_initialisedState) return;
    _objectsState = ObjectsState::_scoringState;  // this part never counts again this round
    if (GameManager* g = gm()) {
        g->ColombusHitStatus(1);
        // Read after this hit was added, so the total is never a fresh 0 here: hits 4, 8 and 12
        // pay out, hit 5 leaves a remainder of 1.
        if (g->ColombusHitStatus() % kPartsPerReward == 0)
            if (IndiaStreetHandler* s = street()) s->GenerateColombusBonus();
    }
    if (mbLightUp) takeMaterial(_LitMaterial);
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
