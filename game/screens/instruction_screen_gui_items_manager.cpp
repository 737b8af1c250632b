/*
 * Shows one random hint for the current country and takes it away when its time is up or the HUD
 * is gone. The start looks the HUD up once by its scene name, and each fixed step tests that
 * reference before it runs the inherited countdown. The inherited mbpause flag gates both.
 */
#include "game/screens/instruction_screen_gui_items_manager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(InstructionScreenGUIItemsManager);

void InstructionScreenGUIItemsManager::fields(engine::Fields& f) {
    TimedPopupGUIItemsManager::fields(f);
    f("SAInstructionMsg", SAInstructionMsg);
    f("WIInstructionMsg", WIInstructionMsg);
    f("INDInstructionMsg", INDInstructionMsg);
}

// Falls back to the SA list without a match controller, and for a country that is neither WI nor
// IND.
const std::vector<std::string>& InstructionScreenGUIItemsManager::messages() const {
    const GameManager* gm = matchController();
    const COUNTRY c = gm ? gm->_eCOUNTRY : COUNTRY::SA;
    return c == COUNTRY::WI ? WIInstructionMsg : c == COUNTRY::IND ? INDInstructionMsg : SAInstructionMsg;
}

void InstructionScreenGUIItemsManager::start() {
    Init();
    InsructionText = screenTextNamed(object(), "InsructionText");
    const std::vector<std::string>& list = messages();
    if (!list.empty())
        setScreenText(InsructionText.get(), list[static_cast<std::size_t>(random().range(0, static_cast<int>(list.size())))]);
    mbGamePlayHUDObj = scene().find("TimeAttackHUDScreen(Clone)");
}

void InstructionScreenGUIItemsManager::fixedUpdate() {
    if (!mbpause) return;
    // A hint outliving its HUD (the round ended, the player quit) goes at once.
    if (!mbGamePlayHUDObj) {
        // Cleared first, so that later steps return at the top and closeScreen is called from here
        // only once.
        mbpause = false;
        closeScreen();
        return;
    }
    countTimer(static_cast<float>(time().delta()));
}

}  // namespace game
