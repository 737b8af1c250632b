/*
 * Marks the item as an image and runs Init at start unless that already happened.
 */
#include "game/gui/gui_item_image.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace game {

ENGINE_COMPONENT(GUIItemImage);

void GUIItemImage::start() {
    meGUIItemType = eGUI_ITEM_TYPE::Image;
    if (!mbInitialized) Init();
}

}  // namespace game
