#include "game/streets/sa_scoring_objects.h"

#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/streets/sa/sa_street_handler.h"

namespace game {

void SAScoringObjects::InitElements() {
    fillCommonReferences();
    SAStreetHandler* handler = nullptr;
    if (GameManager* g = gm())
        if (engine::SceneObject* country = g->_instantiatedCountry.get()) handler = country->getComponent<SAStreetHandler>();
    if (!handler) handler = getComponentInParent<SAStreetHandler>();
    if (!handler) handler = scene().findComponent<SAStreetHandler>(true);
    _sSAStreetHandler = handler;
}

}  // namespace game
