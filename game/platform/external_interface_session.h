#pragma once
// What the request hub keeps for the whole run, across scene loads (the hub's object belongs to one scene and is
// made again in the next): whether the host services were initialised, the host's main activity name and the
// full-screen ad pacing. Kept by the run itself (a service of its context), so each run starts fresh.
#include <string>

#include "engine/scene/engine_context.h"
#include "game/platform/ads_handler.h"

namespace game {

class ExternalInterfaceSession : public engine::Service {
public:
    /// The run's session, made on first use (the hub makes it when it wakes, outside the frame's service calls).
    static ExternalInterfaceSession& of(engine::EngineContext& context);

    bool mIsInitialized = false;
    std::string mstrMainActivityClassName;
    AdsHandler mAdsHander;
};

}  // namespace game
