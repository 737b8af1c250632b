/*
 * Counts each stall hit with the match controller, asks the street for a reward on every third,
 * and plays the hit animation and score.
 */
#include "game/streets/india/pani_poori_stall_handler.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(PaniPooriStallHandler);

namespace {
constexpr int kHitsPerReward = 3;
}

void PaniPooriStallHandler::start() { InitElements(); }

void PaniPooriStallHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void PaniPooriStallHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    // Keeps several contacts within one physics step from counting as several hits.
    if (!beginStepGuard(mbIsHitted)) return;
    // Power-up hits skip this effect but still count, animate and score.
    if (_curPowerUp == POWERUPTYPE::NOTHING) createEffect(ParticalForDestroying, PointCollided);
    if (GameManager* g = gm()) {
        g->PaniPooriHitStatus(1);
        // Read after the hit is added, so hits 3, 6 and 9 release a reward.
        if (g->PaniPooriHitStatus() % kHitsPerReward == 0)
            if (IndiaStreetHandler* s = street()) s->GeneratePanipooriBonus();
    }
    animationHitted(&object());
    showScore(scoreToBeAdded, PointCollided);
}

}  // namespace game
