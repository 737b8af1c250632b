/*
 * Carries calls out to the host and messages back in. Outgoing calls are stamped with the frame
 * number and passed to the platform's callStaticImpl; incoming messages gather in a queue under a
 * mutex until beginFrame sends them to the scene.
 */
#include "engine/host/host_bridge.h"

#include <cstdio>

#include "engine/app/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

std::string hostArgText(const HostArg& arg) {
    struct Text {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buffer[32];
            // Gives six significant digits at most and no trailing zeros: 2.5 gives "2.5", 1234567
            // gives "1.23457e+06".
            std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
            return buffer;
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Text{}, arg);
}

std::string HostCall::argsText() const {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ' ';
        out += hostArgText(args[i]);
    }
    return out;
}

bool HostBridge::callStatic(HostCall call) {
    call.frame = context_.time.frameCount();
    return callStaticImpl(call);
}

void HostBridge::postMessage(HostMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

std::size_t HostBridge::pendingMessages() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void HostBridge::beginFrame(Scene& scene) {
    std::vector<HostMessage> now;
    {
        std::lock_guard lock(mutex_);
        // Takes the whole batch and frees the lock before delivery, so a handler that calls
        // postMessage does not block on the mutex its own thread holds.
        now.swap(queue_);
    }
    // A scene change waits for the end of the frame, so every message of this frame reaches this scene.
    for (const HostMessage& m : now) scene.sendMessage(m.objectName, m.method, m.text);
}

}  // namespace engine
