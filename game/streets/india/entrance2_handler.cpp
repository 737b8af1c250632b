/*
 * Passes ball contacts to the shared contact handling and, on a tile's first hit, adds one to the
 * street's tile count and dulls the tile.
 */
#include "game/streets/india/entrance2_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

ENGINE_COMPONENT(Entrance2Handler);

void Entrance2Handler::fields(engine::Fields& f) {
    IndiaStreetScoringObjects::fields(f);
    f("_DullMaterial", _DullMaterial);
    f("_PosForBonus", _PosForBonus);
}

void Entrance2Handler::start() { InitElements(); }

void Entrance2Handler::onCollisionEnter(const engine::Collision& c) {
    if (mbIsHitted) return;
    beginStepGuard(mbIsHitted);
    ballContact(c, true);
}

void Entrance2Handler::CollidedThis(engine::Transform&, engine::Vec3, POWERUPTYPE) {
    // Nothing here puts the state back, so repeated hits on a tile end at this line.
    if (_objectsState != ObjectsState::_initialisedState) return;
    _objectsState = ObjectsState::_scoringState;
    // The setter takes the new total: with 7 tiles counted this writes 8.
    if (IndiaStreetHandler* s = street()) s->Entrance2Status(s->Entrance2Status() + 1);
    takeMaterial(_DullMaterial);
}

}  // namespace game
