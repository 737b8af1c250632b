#include "game/screens/front_screen.h"

#include "engine/scene/scene.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/screen_manager.h"

namespace game {

GUIItemsManager* frontScreen(engine::Scene& scene) {
    GUIItemsManager* front = nullptr;
    for (GUIItemsManager* m : scene.findComponents<GUIItemsManager>()) {
        if (m->State() != eGUI_ITEMS_MANAGER_STATE::Settled || !m->acceptsTaps()) continue;
        const ScreenManager* slot = m->_screenManager.get();
        if (!slot || !slot->isInputEnabled() || slot->currentScreen() != m) continue;
        // The in-play notices stand over play without stopping it: the HUD stays the screen in front. An
        // empty screen (one that clears its slot) has nothing to touch and hides nothing.
        if (slot->_ScreenManagerGroup == "GamePopUp" || m->object().childCount() == 0) continue;
        front = m;
    }
    return front;
}

std::string screenNameOf(const GUIItemsManager& screen) {
    const engine::SceneObject& o = screen.object();
    if (!o.templateName().empty()) return o.templateName();
    std::string name = o.name();
    if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
}

}  // namespace game
