/*
 * Lets a standing cylinder be blown up once: the hit scores, adds to a count kept on the street
 * controller and destroys the object.
 */
#include "game/streets/sa/blast_cylinder_handler.h"

#include "engine/app/log.h"
#include "engine/physics/collision.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {

void BlastCylinderHandler::start() { InitElements(); }

void BlastCylinderHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void BlastCylinderHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    if (_objectsState != ObjectsState::_scoringState) return;
    // Changing the state before anything else makes a second contact return above, so a cylinder
    // is not counted twice while its destruction is pending.
    _objectsState = ObjectsState::_destroyingstate;
    if (GameManager* g = gm()) g->BarrelhitStatus(1);
    showScore(scoreToBeAdded, PointCollided);
    cylinderChainStep();
    playClip("April 1-Cricket sfx- west indies- blast");
    if (_curPowerUp == POWERUPTYPE::NOTHING) createEffect(ParticalForDestroying, transform().position());
    // A blown-up cylinder is gone, whether the ball or a bomb blast set it off.
    scene().destroy(object());
}

void BlastCylinderHandler::cylinderChainStep() {
    SAStreetHandler* s = street();
    if (!s) return;
    s->CylinderCountStatus(s->CylinderCountStatus() + 1);
    // Testing for equality logs the completion on the hit that reaches the total, not on later
    // ones.
    if (s->CylinderCountStatus() == s->BlastCylinderTotal) engine::logLine("Cylinder Chain Completed");
}

ENGINE_COMPONENT(BlastCylinderHandler);

}  // namespace game
