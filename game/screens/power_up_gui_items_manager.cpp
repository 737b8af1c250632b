/*
 * Takes the announcement's wording from the match controller once, at start, and then hands each
 * frame's elapsed time to the inherited countdown.
 */
#include "game/screens/power_up_gui_items_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "game/core/game_manager.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(PowerUpGUIItemsManager);

// Replaces the inherited update without calling it, so the countdown is all that runs here each
// frame.
void PowerUpGUIItemsManager::update() { countTimer(static_cast<float>(time().delta())); }

void PowerUpGUIItemsManager::start() {
    Init();
    sGameManager = matchController();
    if (!PowerUpTypeText) PowerUpTypeText = screenTextNamed(object(), "PowerUpTypeText");
    if (GameManager* gm = sGameManager.get()) setScreenText(PowerUpTypeText.get(), gm->PowerUpTypeText());
}

}  // namespace game
