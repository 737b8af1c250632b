// The West Indies street controller is built with that street; until then its objects fill the common
// references only.
#include "game/streets/wi_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"


namespace game {

void WiScoringObjects::InitElements() {
    fillCommonReferences();
}

}  // namespace game
