// The West Indies street controller is built with that street; until then its objects fill the common
// references only.
#include "game/streets/wi_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"

#if __has_include("game/streets/wi/wi_street_handler.h")
#include "game/streets/wi/wi_street_handler.h"
#define STREET_HAVE_WI_HANDLER 1
#endif

namespace game {

void WiScoringObjects::InitElements() {
    fillCommonReferences();
#ifdef STREET_HAVE_WI_HANDLER
    WiStreetHandler* handler = nullptr;
    if (GameManager* g = gm())
        if (engine::SceneObject* country = g->_instantiatedCountry.get()) handler = country->getComponent<WiStreetHandler>();
    if (!handler) handler = getComponentInParent<WiStreetHandler>();
    if (!handler) handler = scene().findComponent<WiStreetHandler>(true);
    _sWiStreetHandler = handler;
#endif
}

}  // namespace game
