/*
 * Remembers which screen the main slot holds at start, then looks at the slot on every update and
 * destroys its own object once a different, settled screen stands there or the time limit is
 * reached.
 */
#include "game/screens/loading_cover.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/screens/gui_handler.h"

namespace game {

ENGINE_COMPONENT(LoadingCover);

void LoadingCover::fields(engine::Fields& f) {
    f("mfMinSeconds", mfMinSeconds);
    f("mfMaxSeconds", mfMaxSeconds);
}

GUIItemsManager* LoadingCover::mainScreen() const {
    GUIHandler* gui = GUIHandler::instance.get();
    ScreenManager* slot = gui ? gui->_MainScreenManager.get() : nullptr;
    return slot ? slot->currentScreen() : nullptr;
}

void LoadingCover::start() { mLeftScreen = mainScreen(); }

void LoadingCover::update() {
    // Unscaled time keeps the count running while game time is slowed or stopped. With the default
    // limits, a screen that settles after 0.2 s still stays covered until 0.4 s.
    mfShownFor += time().unscaledDelta();
    if (mfShownFor < mfMinSeconds) return;
    GUIItemsManager* now = mainScreen();
    const bool arrived = now && now != mLeftScreen.get() && now->State() == eGUI_ITEMS_MANAGER_STATE::Settled;
    if ((arrived || mfShownFor >= mfMaxSeconds) && !object().destroyRequested()) scene().destroy(object());
}

}  // namespace game
