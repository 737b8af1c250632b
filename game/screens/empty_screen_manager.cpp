/*
 * Sets the screen up through the base's Init, then sends sound to the speaker and asks the host to
 * hide its banner.
 */
#include "game/screens/empty_screen_manager.h"

#include "engine/scene/component_registry.h"
#include "game/audio/sound_manager.h"
#include "game/platform/external_interface_handler.h"

namespace game {

ENGINE_COMPONENT(EmptyScreenManager);

void EmptyScreenManager::start() {
    Init();
    iPhoneSpeaker::ForceToSpeaker();
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
}

}  // namespace game
