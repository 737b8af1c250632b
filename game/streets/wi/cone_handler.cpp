/*
 * Sorts a hit by _VanType and builds the response from the base class's shared steps, with only
 * the cone adding score and gelato chain here. The base start and onDestroy must still run,
 * because they put a light on the street's reset list and take it off again.
 */
#include "game/streets/wi/cone_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"

namespace game {

ENGINE_COMPONENT(ConeHandler);

void ConeHandler::start() {
    VanFamilyHandler::start();
    subscribe(true);
}

void ConeHandler::onDestroy() {
    subscribe(false);
    VanFamilyHandler::onDestroy();
}

void ConeHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent replay = GameEvent::bind(this, &ConeHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Replay, replay},
        {EventManager::Quit, replay},
        {EventManager::GameNextLevel, replay},
    });
}

// Unsubscribes first, so the later onDestroy finds nothing left to remove.
void ConeHandler::Replay() {
    subscribe(false);
    if (!object().destroyRequested()) scene().destroy(object());
}

void ConeHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (!beginStepGuard(stepGuard_)) return;
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    switch (_VanType) {
        case VANTYPE::LIGHT: flyOff(direct, PointCollided); break;
        case VANTYPE::VAN: bodyHit(PointCollided); break;
        case VANTYPE::CONE: {
            coneHit(direct);
            releaseConeBonus(BONUSAMOUNTTYPE::_1000score);
            GameManager* g = gm();
            if (g) g->GellatoChainhitStatus(1);
            // The chain is read after this hit was reported: a value of 3 pays 600, and without a
            // game manager the factor is 1.
            showScore(200 * (g ? g->GellatoChainhitStatus() : 1), PointCollided);
            break;
        }
    }
}

}  // namespace game
