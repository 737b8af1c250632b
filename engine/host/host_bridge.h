#pragma once
// The bridge to the host platform: the phone's own services (ads, store, game services, sharing) behind static
// methods of host classes, called by class and method name. The host answers later with text messages addressed
// to scene objects by name; the bridge queues them (from any thread) and hands them to the scene in the next
// frame's platform-event phase, in the order they came, through Scene::sendMessage. One interface, chosen at
// run time: the desktop host (a platform without host services) and, on phones, a Java bridge.
#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene/engine_context.h"

namespace engine {

/// One argument of a host call: the value kinds a Java static method takes.
using HostArg = std::variant<bool, int, std::int64_t, float, std::string>;
/// An argument as plain text: "true"/"false", "3", "2.5", or the string itself.
std::string hostArgText(const HostArg& arg);

/// One call made through the bridge.
struct HostCall {
    std::string className;
    std::string method;
    std::vector<HostArg> args;
    long frame = 0;  ///< the frame it was made in
    /// The phone's current activity goes after the arguments (the Java bridge's methods take it last).
    bool withActivity = false;
    /// The arguments as text, separated by single spaces.
    std::string argsText() const;
};

/// A message from the host to the components of a scene object, by object and method name.
struct HostMessage {
    std::string objectName;
    std::string method;
    std::string text;
};

class HostBridge : public Service {
public:
    explicit HostBridge(EngineContext& context) : context_(context) {}
    /// The bridge of this run, or nullptr.
    static HostBridge* find(const EngineContext& context) { return context.service<HostBridge>(); }

    /// "desktop", "android", ...
    virtual const char* platform() const = 0;

    /// Calls the static `method` of the host class `className` with the arguments, in order. False when the host
    /// has no such class or method. Always on the frame-loop thread.
    bool callStatic(HostCall call);
    template <class... A>
    bool callStatic(std::string className, std::string method, A&&... args) {
        return callStatic(HostCall{std::move(className), std::move(method), {toArg(std::forward<A>(args))...}, 0});
    }
    /// The same call with the phone's current activity as the last argument.
    template <class... A>
    bool callStaticWithActivity(std::string className, std::string method, A&&... args) {
        return callStatic(
            HostCall{std::move(className), std::move(method), {toArg(std::forward<A>(args))...}, 0, true});
    }

    /// Queues a message from the host; it reaches the scene in the next frame's platform-event phase (a message
    /// posted while messages are being delivered waits for the frame after). Safe from any thread.
    void postMessage(HostMessage message);
    std::size_t pendingMessages() const;

    /// Frame phase 1: delivers the queued messages to the current scene. A message for an object that is not
    /// there, or that no component of it takes, is dropped with a log line naming object and method.
    void beginFrame(Scene&) override;

protected:
    /// The platform's call; `call.frame` is set.
    virtual bool callStaticImpl(const HostCall& call) = 0;
    EngineContext& context_;

private:
    template <class T>
    static HostArg toArg(T&& v) {
        if constexpr (std::is_convertible_v<T, std::string> && !std::is_same_v<std::decay_t<T>, bool>)
            return HostArg(std::string(std::forward<T>(v)));
        else
            return HostArg(std::forward<T>(v));
    }

    mutable std::mutex mutex_;
    std::vector<HostMessage> queue_;
};

}  // namespace engine
