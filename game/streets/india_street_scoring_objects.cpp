// The India street controller is built with that street; until then its objects fill the common
// references only.
#include "game/streets/india_street_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"

#if __has_include("game/streets/india/india_street_handler.h")
#include "game/streets/india/india_street_handler.h"
#define STREET_HAVE_INDIA_HANDLER 1
#endif

namespace game {

void IndiaStreetScoringObjects::InitElements() {
    fillCommonReferences();
#ifdef STREET_HAVE_INDIA_HANDLER
    IndiaStreetHandler* handler = nullptr;
    if (GameManager* g = gm())
        if (engine::SceneObject* country = g->_instantiatedCountry.get()) handler = country->getComponent<IndiaStreetHandler>();
    if (!handler) handler = getComponentInParent<IndiaStreetHandler>();
    if (!handler) handler = scene().findComponent<IndiaStreetHandler>(true);
    _sIndiaStreetHandler = handler;
#endif
}

}  // namespace game
