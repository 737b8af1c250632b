/*
 * Records a call in the log, in the run report when there is one, and in the call list, then looks
 * for a responder under the call's class name. The responder's answer goes through postMessage,
 * not straight back to the caller. Recording comes first, so calls that a responder makes in turn
 * are listed after the call that caused them.
 */
#include "engine/host/host_desktop.h"

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/app/runtime.h"

namespace engine {

namespace {
nlohmann::json argJson(const HostArg& arg) {
    // The JSON type follows the alternative held: a bool becomes true or false, a string is
    // quoted.
    return std::visit([](const auto& v) { return nlohmann::json(v); }, arg);
}
}  // namespace

HostDesktop& HostDesktop::install(Runtime& runtime) {
    // A second install keeps the first host, with its responders and recorded calls.
    if (auto* existing = runtime.context().service<HostDesktop>()) return *existing;
    auto host = std::make_unique<HostDesktop>(runtime.context());
    HostDesktop& ref = *host;
    runtime.addService(std::move(host));
    return ref;
}

void HostDesktop::respond(const std::string& className, Responder responder) {
    if (responder)
        responders_[className] = std::move(responder);
    else
        responders_.erase(className);
}

std::vector<HostCall> HostDesktop::calls(const std::string& method) const {
    std::vector<HostCall> out;
    for (const HostCall& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

bool HostDesktop::callStaticImpl(const HostCall& call) {
    const std::string args = call.argsText();
    logLine("request: " + call.method + (args.empty() ? "" : " " + args));
    if (context_.report) {
        nlohmann::json entry = {{"class", call.className}, {"method", call.method}, {"args", nlohmann::json::array()}};
        for (const HostArg& a : call.args) entry["args"].push_back(argJson(a));
        if (call.withActivity) entry["activity"] = true;
        entry["frame"] = call.frame;
        context_.report->append("requests", std::move(entry));
    }
    calls_.push_back(call);
    // The responder may call back into the bridge (a nested request); it is copied so that it may also replace itself.
    auto it = responders_.find(call.className);
    // A class without a responder still counts as called; true says the call was taken, not that
    // an answer follows.
    if (it == responders_.end()) return true;
    Responder responder = it->second;
    if (std::optional<HostMessage> answer = responder(call)) postMessage(std::move(*answer));
    return true;
}

}  // namespace engine
