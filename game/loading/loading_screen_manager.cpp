/*
 * Asks the host to start its SDK, hides banners and reports the launch, then opens the game scene
 * after a delay. start() sends these requests and picks the delay from a stored flag.
 * LoadNextLevel() runs when the delay ends and sends Initialize and the scene change itself only
 * when the scene has no LoadingHandler.
 */
#include "game/loading/loading_screen_manager.h"

#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/audio/sound_manager.h"
#include "game/loading/loading_handler.h"
#include "game/platform/external_interface_handler.h"

namespace game {

ENGINE_COMPONENT(LoadingScreenManager);

void LoadingScreenManager::start() {
    Init();
    iPhoneSpeaker::ForceToSpeaker();
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(*this);
    hub.SendRequest(eEXTERNAL_REQ_TYPE::InitExternalSDK);
    hub.SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
    engine::Store* store = context().store;
    // The event and the short wait belong to the launch that finds 0; setting 1 below ends that.
    // Without a store the launch counts as a later one.
    if (store && store->getInt("FirstGameLaunch") == 0) {
        hub.SendRequest(eEXTERNAL_REQ_TYPE::GoogleAnalyticsEvent, "Session_FirstGameLaunch_Success");
        store->setInt("FirstGameLaunch", 1);
        mLoadDelay = kFirstLaunchDelay;
    } else {
        mLoadDelay = kLaunchDelay;
    }
    hub.SendRequest(eEXTERNAL_REQ_TYPE::GoogleAnalyticsEvent, "Session_GameLaunch_Success");
    invoke(mLoadDelay, [this] { LoadNextLevel(); });
}

void LoadingScreenManager::LoadNextLevel() {
    // The scene's loading handler opens the game itself once its bar is full: one start of the services,
    // one scene change.
    if (!scene().findComponents<LoadingHandler>().empty()) return;
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Initialize);
    if (engine::Runtime* rt = context().runtime) rt->requestSceneLoad("game");
}

}  // namespace game
