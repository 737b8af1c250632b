/*
 * Scores each accepted hit on the counter and asks the street for a reward, with no limit per
 * round; the step guard only merges contacts within one physics step.
 */
#include "game/streets/india/counter_handler.h"

#include "engine/scene/component_registry.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(CounterHandler);

void CounterHandler::start() { InitElements(); }

void CounterHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void CounterHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (!beginStepGuard(mbIsHitted)) return;
    // Other power-ups end here without score, reward or animation.
    if (_curPowerUp != POWERUPTYPE::NOTHING && _curPowerUp != POWERUPTYPE::BOMB) return;
    if (_curPowerUp == POWERUPTYPE::NOTHING) createEffect(ParticalForDestroying, PointCollided);
    if (IndiaStreetHandler* s = street()) s->GenerateCounterBonus();
    animationHitted(&object());
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
