/*
 * Logs the name of a selected item, ignoring null items and selections made while the list accepts
 * no taps.
 */
#include "game/gui/scroll_menu_item_manager.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "game/gui/gui_item.h"

namespace game {

ENGINE_COMPONENT(ScrollMenuItemManager);

void ScrollMenuItemManager::OnSelectedEvent(GUIItem* item) {
    if (!item || !acceptsTaps()) return;
    engine::logLine("------- IN derived Class.. GUI item selected : " + item->object().name());
}

}  // namespace game
