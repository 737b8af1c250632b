/*
 * Fills the references common to scoring objects first, then looks up the South Africa street's
 * controller that street() returns.
 */
#include "game/streets/sa_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {

void SAScoringObjects::InitElements() {
    fillCommonReferences();
    _sSAStreetHandler = findStreetController<SAStreetHandler>();
}

}  // namespace game
