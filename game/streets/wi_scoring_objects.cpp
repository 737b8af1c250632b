/*
 * Fills the common references first, then looks up the West Indies street controller.
 */
#include "game/streets/wi_scoring_objects.h"

#include "game/streets/wi/wi_street_handler.h"

namespace game {

void WiScoringObjects::InitElements() {
    fillCommonReferences();
    _sWiStreetHandler = findStreetController<WiStreetHandler>();
}

}  // namespace game
