/*
 * Fills the references that scoring objects of the India street share: the common ones first, then
 * the street's controller.
 */
#include "game/streets/india_street_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/india/india_street_handler.h"

namespace game {

void IndiaStreetScoringObjects::InitElements() {
    fillCommonReferences();
    _sIndiaStreetHandler = findStreetController<IndiaStreetHandler>();
}

}  // namespace game
