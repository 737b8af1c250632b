// Web requests in the browser: the page's own fetch (emscripten's Fetch API), answered on the main thread between
// frames and handed back in the next frame's platform-event phase, with the same limits as on the desktop.
#include "engine/host/web_requests.h"

#include <emscripten/fetch.h>

#include <cstring>

namespace engine {

// One request between get() and poll(). The browser callback holds its raw address through
// userData, so it lives behind a unique_ptr and must not move or die before its fetch is closed.
struct WebRequests::Transfer {
    std::uint64_t id = 0;
    emscripten_fetch_t* fetch = nullptr;
    WebResponse response;
    std::size_t maxBytes = 0;
    Done done;
    bool settled = false;  ///< the browser has answered (or given up)
};

namespace {
// Serves both success and failure, so the outcome is worked out from the status and size. It only
// records the result; done waits for poll(). The size test precedes the status test, so an
// oversized 404 reports its size.
void settle(emscripten_fetch_t* fetch) {
    auto* t = static_cast<WebRequests::Transfer*>(fetch->userData);
    t->response.status = fetch->status;
    if (fetch->status == 0) {
        t->response.error = "no answer (network, time-out or refused by the browser)";
    } else if (fetch->numBytes > t->maxBytes) {
        t->response.error = "larger than " + std::to_string(t->maxBytes) + " bytes";
    } else if (fetch->status < 200 || fetch->status >= 300) {
        t->response.error = "HTTP status " + std::to_string(fetch->status);
    } else {
        t->response.ok = true;
        t->response.body.assign(fetch->data, std::size_t(fetch->numBytes));
    }
    t->settled = true;
}
}  // namespace

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
    for (auto& entry : transfers_)
        if (entry.second->fetch) emscripten_fetch_close(entry.second->fetch);
}

std::uint64_t WebRequests::get(const std::string& url, const WebRequestLimits& limits, Done done) {
    const std::uint64_t id = nextId_++;
    // The id is used up even when the URL is refused. done is moved only after this check, as the
    // refusal needs it.
    if (refuseUnlessWebUrl(id, url, done)) return id;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->response.url = url;
    t->maxBytes = limits.maxBytes;
    t->done = std::move(done);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
    attr.userData = t.get();
    attr.onsuccess = settle;
    attr.onerror = settle;
    t->fetch = emscripten_fetch(&attr, url.c_str());
    transfers_.emplace(id, std::move(t));
    return id;
}

void WebRequests::cancel(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it != transfers_.end()) {
        // Closing a running fetch can call onerror, and so settle(), before it returns; the
        // Transfer must therefore be erased afterwards.
        if (it->second->fetch) emscripten_fetch_close(it->second->fetch);  // aborts one under way
        transfers_.erase(it);
    }
    // A request already answered but not yet handed back sits in finished_, so its done is dropped
    // here.
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
}

void WebRequests::poll() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Transfer& t = *it->second;
        if (!t.settled) {
            ++it;
            continue;
        }
        emscripten_fetch_close(t.fetch);
        // Results are queued rather than delivered inside the loop, so a done that starts or
        // cancels a request cannot upset the iterator.
        finished_.push_back({t.id, std::move(t.response), std::move(t.done)});
        it = transfers_.erase(it);
    }
    handBackFinished();
}

}  // namespace engine
