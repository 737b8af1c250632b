#pragma once
// The host of desktop and headless runs: a platform without host services. Every call is taken (there is nothing
// behind it), logged as one line "request: <method> <arguments>", listed in the run report under "requests"
// and kept for tests. Whatever answers such a platform gives come from a responder the caller registers for the
// class it calls (the game knows what its requests expect); an answer is posted as a host message, so it arrives
// in the next frame's platform-event phase exactly as a real host's would.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/host/host_bridge.h"

namespace engine {

class Runtime;

class HostDesktop : public HostBridge {
public:
    /// The desktop's answer to one call, or nothing.
    using Responder = std::function<std::optional<HostMessage>(const HostCall&)>;

    explicit HostDesktop(EngineContext& context) : HostBridge(context) {}
    /// Adds a desktop host to the runtime, or returns the desktop host already installed.
    static HostDesktop& install(Runtime& runtime);

    /// "desktop", or the platform this desktop stands in for ("winrt": the Windows store build's hub on Linux).
    const char* platform() const override { return platformName_.c_str(); }
    void setPlatformName(std::string name) { platformName_ = std::move(name); }

    /// Sets (or with an empty responder, removes) what the desktop answers to calls of `className`.
    void respond(const std::string& className, Responder responder);

    /// Every call so far, in order.
    const std::vector<HostCall>& calls() const { return calls_; }
    /// The calls of one method, in order.
    std::vector<HostCall> calls(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

protected:
    bool callStaticImpl(const HostCall& call) override;

private:
    std::string platformName_ = "desktop";
    std::vector<HostCall> calls_;
    std::unordered_map<std::string, Responder> responders_;
};

}  // namespace engine
