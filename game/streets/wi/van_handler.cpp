/*
 * Answers hits on this van's parts with the base class's shared steps, after a sound common to all
 * of them. Lights feed the gelato chain and score from it, the body only reacts, and the cone
 * releases rewards without a score of its own.
 */
#include "game/streets/wi/van_handler.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"

namespace game {

ENGINE_COMPONENT(VanHandler);

namespace {
constexpr const char* kHitClip = "April 2- sfx- south africa-ball hit on van";
}

void VanHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (!beginStepGuard(stepGuard_)) return;
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    playClip(kHitClip);
    switch (_VanType) {
        case VANTYPE::LIGHT: {
            flyOff(direct, PointCollided);
            GameManager* g = gm();
            if (g) g->GellatoChainhitStatus(1);
            showScore(200 * (g ? g->GellatoChainhitStatus() : 1), PointCollided);
            break;
        }
        case VANTYPE::VAN: bodyHit(PointCollided); break;
        case VANTYPE::CONE:
            coneHit(direct);
            // Five balls need a direct hit; with a power-up the upper reward is a 1000 token like
            // the lower one.
            releaseConeBonus(direct ? BONUSAMOUNTTYPE::_Add5Balls : BONUSAMOUNTTYPE::_1000score);
            break;
    }
}

}  // namespace game
