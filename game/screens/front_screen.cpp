#include "game/screens/front_screen.h"

#include "engine/scene/scene.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"
#include "game/gui/showing_screens.h"

namespace game {

GUIItemsManager* frontScreen(engine::Scene& scene) {
    GUIItemsManager* front = nullptr;
    ShowingScreens* showing = scene.findSystem<ShowingScreens>();
    if (!showing) return nullptr;
    // Every screen a slot shows is its current one: the slots list them all.
    for (const auto& ref : showing->slots()) {
        const ScreenManager* slot = ref.get();
        GUIItemsManager* m = slot->currentScreen();
        if (!m || !m->object().activeInHierarchy() || m->_screenManager.get() != slot) continue;
        if (m->State() != eGUI_ITEMS_MANAGER_STATE::Settled || !m->acceptsTaps() || !slot->isInputEnabled()) continue;
        // The in-play notices stand over play without stopping it: the HUD stays the screen in front. An
        // empty screen (one that clears its slot) has nothing to touch and hides nothing.
        if (slot->_ScreenManagerGroup == "GamePopUp" || m->object().childCount() == 0) continue;
        // The one in front is the one a walk of the scene meets last.
        if (!front || scene.walksBefore(front->object(), m->object())) front = m;
    }
    return front;
}

std::string screenNameOf(const GUIItemsManager& screen) {
    std::string name;
    screenNameOf(screen, name);
    return name;
}

void screenNameOf(const GUIItemsManager& screen, std::string& out) {
    const engine::SceneObject& o = screen.object();
    if (!o.templateName().empty()) {
        out = o.templateName();
        return;
    }
    out = o.name();
    if (const auto at = out.find("(Clone)"); at != std::string::npos) out.erase(at);
}

}  // namespace game
