/*
 * Fills a timed pop-up with the current objective, the level's progress and the score multiplier.
 * The texts are written once at start from the GUI handler and the match controller, and a missing
 * one leaves its texts as they were. The countdown and the rest of the timing come from the base
 * class.
 */
#include "game/screens/objective_popup_gui_items_manager.h"

#include <cmath>

#include "engine/scene/engine_context.h"

#include "engine/scene/component_registry.h"
#include "game/core/game_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(ObjectivePopupGUIItemsManager);

std::string ObjectivePopupGUIItemsManager::progressText(float progression) {
    // Rounds down, so 99.9 shows as 99% and 100% appears only when it is reached. Values that are
    // not finite become 0, and the clamp turns -5 into 0 and 140 into 100, which also keeps the
    // cast to int in range.
    float p = std::isfinite(progression) ? std::floor(progression) : 0.f;
    p = p < 0.f ? 0.f : (p > 100.f ? 100.f : p);
    return "Progress  :  " + std::to_string(static_cast<int>(p)) + "%";
}

void ObjectivePopupGUIItemsManager::start() {
    Init();
    sGameManager = matchController();
    sGUIHandler = interfaceController();
    if (!_ObjectiveTextObj) _ObjectiveTextObj = screenTextNamed(object(), "ObjectiveText");
    if (!_ProgressTextObj) _ProgressTextObj = screenTextNamed(object(), "ProgressText");
    if (!_MultiplierText) _MultiplierText = screenTextNamed(object(), "MultiplierText");
    if (GUIHandler* gui = sGUIHandler.get()) setScreenText(_ObjectiveTextObj.get(), gui->getObjectiveInGamePlayHUD());
    if (GameManager* gm = sGameManager.get()) {
        // Against the clock there is no objective to make progress on.
        if (gm->_GAMEMODE == GAMEMODE::TIMEBASED) setScreenText(_ProgressTextObj.get(), "");
        else setScreenText(_ProgressTextObj.get(), progressText(gm->_ProgressionOfLevel));
        setScreenText(_MultiplierText.get(), "X" + std::to_string(gm->IncrementScoreMultiplier()));
    }
}

// The base class's timer is advanced here on the fixed step; without this call it would not be fed
// from this class.
void ObjectivePopupGUIItemsManager::fixedUpdate() { countTimer(static_cast<float>(time().delta())); }

void ObjectivePopupGUIItemsManager::OnEntryAnimationCompleted() {
    // The multiplier takes the street's colour: blue in the West Indies, yellow in India.
    if (GameManager* gm = sGameManager.get())
        if (engine::ScreenText* t = _MultiplierText.get()) {
            if (gm->_eCOUNTRY == COUNTRY::WI) t->setColor(engine::Color{0.f, 0.f, 1.f, 1.f});
            else if (gm->_eCOUNTRY == COUNTRY::IND) t->setColor(engine::Color{1.f, 0.92f, 0.016f, 1.f});
        }
    // The base class must still hear that the entry is over. Streets other than the two above keep
    // the text's own colour.
    TimedPopupGUIItemsManager::OnEntryAnimationCompleted();
}

}  // namespace game
