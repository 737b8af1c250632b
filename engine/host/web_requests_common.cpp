// The parts of web requests that are the same whatever fetches the bytes (libcurl, or the browser).
#include "engine/host/web_requests.h"

#include <algorithm>
#include <cctype>

namespace engine {

WebRequests& WebRequests::of(EngineContext& context) {
    if (auto* existing = context.service<WebRequests>()) return *existing;
    auto made = std::make_unique<WebRequests>();
    WebRequests& ref = *made;
    context.services.push_back(std::move(made));
    return ref;
}

bool WebRequests::isWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0)
        hostStart = 7;
    else if (lower.rfind("https://", 0) == 0)
        hostStart = 8;
    else
        return false;
    if (url.size() <= hostStart || url[hostStart] == '/' || url[hostStart] == ':' || url[hostStart] == '?') return false;
    // No spaces or control characters anywhere: an address, not a sentence.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool WebRequests::refuseUnlessWebUrl(std::uint64_t id, const std::string& url, Done& done) {
    if (isWebUrl(url)) return false;
    WebResponse refused;
    refused.url = url;
    refused.error = "not an http(s) address";
    finished_.push_back({id, std::move(refused), std::move(done)});
    return true;
}

void WebRequests::handBackFinished() {
    // Handed back after the transfers are settled: a call-back may start new requests.
    std::vector<Finished> now;
    now.swap(finished_);
    for (Finished& f : now)
        if (f.done) f.done(f.response);
}

}  // namespace engine
