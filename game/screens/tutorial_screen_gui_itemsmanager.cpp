/*
 * Shows the tutorial screen and leads back to MainScreen. Top banner ads are requested in awake(),
 * and the close button and the back button share close().
 */
#include "game/screens/tutorial_screen_gui_itemsmanager.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"

namespace game {

ENGINE_COMPONENT(TutorialScreenGuiItemsmanager);

void TutorialScreenGuiItemsmanager::awake() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_Banner_Top_Ads);
}

void TutorialScreenGuiItemsmanager::start() {
    Init();
    TouchImage = object().find("TouchImage");
    InstructionImage = object().find("InstructionImage");
    onTap("CloseButton", [this] { close(); });
}

void TutorialScreenGuiItemsmanager::close() {
    // Taps before the entry has settled or during the exit are ignored, so they can't load
    // MainScreen in the middle of an animation.
    if (State() != eGUI_ITEMS_MANAGER_STATE::Settled) return;
    if (ScreenManager* slot = _screenManager.get()) slot->LoadScreen("MainScreen");
}

void TutorialScreenGuiItemsmanager::OnBackButton() { close(); }

}  // namespace game
