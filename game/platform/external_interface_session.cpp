/*
 * Finds the run's session among the services of its context, or adds one on the first call, so
 * that scenes share it.
 */
#include "game/platform/external_interface_session.h"

#include <memory>

namespace game {

ExternalInterfaceSession& ExternalInterfaceSession::of(engine::EngineContext& context) {
    if (auto* existing = context.service<ExternalInterfaceSession>()) return *existing;
    auto session = std::make_unique<ExternalInterfaceSession>();
    // Taken before the move below empties the pointer; the session itself stays at the same
    // address.
    ExternalInterfaceSession& ref = *session;
    context.services.push_back(std::move(session));
    return ref;
}

}  // namespace game
