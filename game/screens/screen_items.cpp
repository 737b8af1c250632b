/*
 * Null-tolerant helpers over a screen's items: a missing object or component gives nullptr, false
 * or no effect, so lookups and writes can be chained unchecked. Hiding works at two depths, the
 * whole object or just its image and text.
 */
#include "game/screens/screen_items.h"

#include <algorithm>

#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_items_manager.h"
#include "game/screens/gui_handler.h"

namespace game {

engine::ScreenText* screenTextNamed(const engine::SceneObject& screen, const std::string& name) {
    engine::SceneObject* obj = screen.findDeep(name);
    return obj ? obj->getComponent<engine::ScreenText>() : nullptr;
}

engine::ScreenText* screenTextOf(engine::SceneObject* obj) { return obj ? obj->getComponent<engine::ScreenText>() : nullptr; }

void setScreenText(engine::ScreenText* target, const std::string& text) {
    if (target) target->setText(text);
}

void setScreenText(engine::SceneObject* obj, const std::string& text) { setScreenText(screenTextOf(obj), text); }

void hideItem(GUIItemsManager& screen, const std::string& itemName) {
    engine::SceneObject* item = screen.object().find(itemName);
    if (!item) return;
    // Matched by object rather than name, so every entry for this item leaves the list.
    std::erase_if(screen._menuItems, [item](const engine::Ref<engine::SceneObject>& r) { return r.get() == item; });
    item->setActive(false);
}

void setItemShown(engine::SceneObject* item, bool shown) {
    if (!item) return;
    // Only the components are switched: the object stays active and listed, so a later call with
    // true undoes this.
    if (auto* img = item->getComponent<engine::ScreenImage>()) img->setEnabled(shown);
    if (auto* txt = item->getComponent<engine::ScreenText>()) txt->setEnabled(shown);
}

bool itemShown(const engine::SceneObject* item) {
    if (!item || !item->activeInHierarchy()) return false;
    const auto* img = item->getComponent<engine::ScreenImage>();
    const auto* txt = item->getComponent<engine::ScreenText>();
    // Either suffices: a disabled image with enabled text counts as shown, an item with neither as
    // hidden.
    return (img && img->enabled()) || (txt && txt->enabled());
}

GameManager* matchController() { return GameManager::instance.get(); }
GUIHandler* interfaceController() { return GUIHandler::instance.get(); }

}  // namespace game
