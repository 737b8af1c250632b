/*
 * Downloads through libcurl's multi interface, advanced a little by each poll. A request that
 * starts waits in transfers_; one that cannot start goes straight to finished_ with its error.
 * When poll finds a transfer done, it settles the result, frees the handle and moves the request
 * to finished_, whose call-backs run at the end of poll. The request's id, stored in the libcurl
 * handle, leads back to the entry in transfers_. The library is loaded whenever multi_ is set,
 * which the destructor, cancel and poll rely on.
 */
#include "engine/host/web_requests.h"

#include "engine/host/curl_library.h"

#include <algorithm>
#include <cctype>

namespace engine {

// libcurl keeps raw pointers to this struct and its error buffer, so it must stay at one address
// while the transfer runs; the map holds it by unique_ptr for that reason.
struct WebRequests::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    WebResponse response;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    Done done;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {
std::size_t takeBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<WebRequests::Transfer*>(user);
    const std::size_t n = size * count;
    // With a cap of 100 and 90 bytes held, 10 more are taken and 11 are refused whole.
    if (t->response.body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->response.body.append(data, n);
    return n;
}

CURLM* multiOf(void* m) { return static_cast<CURLM*>(m); }
}  // namespace

// The web library and its TLS stack are loaded and set up on the first request, not at start: a game that asks
// for nothing (a level, offline) never pays their start-up work and memory.
WebRequests::WebRequests() = default;

WebRequests::~WebRequests() {
    if (!multi_) return;  // no request was ever started: the library may not even be loaded
    const CurlLibrary& curl = *curlLibrary();
    // Each handle leaves the multi handle before it is freed, and the multi handle goes last, the
    // order libcurl asks for. Requests still waiting get no call-back.
    for (auto& [id, t] : transfers_) {
        curl.multi_remove_handle(multiOf(multi_), t->easy);
        curl.easy_cleanup(t->easy);
    }
    curl.multi_cleanup(multiOf(multi_));
}

std::uint64_t WebRequests::get(const std::string& url, const WebRequestLimits& limits, Done done) {
    const std::uint64_t id = nextId_++;
    if (refuseUnlessWebUrl(id, url, done)) return id;
    WebResponse refused;
    refused.url = url;
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->response.url = url;
    t->maxBytes = limits.maxBytes;
    // From here on the call-back lives in the transfer, so the failure paths below take it from
    // there.
    t->done = std::move(done);
    std::string unloaded;
    const CurlLibrary* library = curlLibrary(&unloaded);
    if (!library) {
        refused.error = unloaded;
        finished_.push_back({id, std::move(refused), std::move(t->done)});
        return id;
    }
    const CurlLibrary& curl = *library;
    if (!multi_) multi_ = curl.multi_init();
    t->easy = curl.easy_init();
    if (!t->easy || !multi_) {
        refused.error = "the web request could not be made";
        finished_.push_back({id, std::move(refused), std::move(t->done)});
        if (t->easy) curl.easy_cleanup(t->easy);
        return id;
    }
    CURL* e = t->easy;
    curl.easy_setopt(e, CURLOPT_URL, url.c_str());
    curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Lets libcurl refuse a body by its announced length; takeBytes counts the bytes that really
    // come, for servers that announce none.
    curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for time-outs, which mix badly with other threads.
    curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &takeBytes);
    curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl.easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    curl.easy_setopt(e, CURLOPT_USERAGENT, "StreetCricket");
    if (curl.multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
        refused.error = "the web request could not be started";
        finished_.push_back({id, std::move(refused), std::move(t->done)});
        curl.easy_cleanup(e);
        return id;
    }
    // Entered only once the multi handle has accepted it, so cancel and the destructor can remove
    // any entry's handle. The move leaves the struct where libcurl's pointers expect it.
    transfers_[id] = std::move(t);
    return id;
}

void WebRequests::cancel(std::uint64_t id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) {
        const CurlLibrary& curl = *curlLibrary();  // a transfer under way: the library is loaded
        curl.multi_remove_handle(multiOf(multi_), it->second->easy);
        curl.easy_cleanup(it->second->easy);
        transfers_.erase(it);
    }
    // A request that has finished or was refused, but still waits in this list, is dropped as
    // well.
    std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
}

void WebRequests::poll() {
    if (multi_ && !transfers_.empty()) {
        const CurlLibrary& curl = *curlLibrary();
        int running = 0;
        // Does the work that is possible now and returns without waiting for the network.
        curl.multi_perform(multiOf(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl.multi_info_read(multiOf(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            Transfer& t = *it->second;
            curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
            // Read before the handle is removed below, because the removal makes msg invalid.
            const CURLcode code = msg->data.result;
            // Tested before the general error: a stop by takeBytes reaches here as a write error,
            // which would hide the real reason.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
                t.response.error = "larger than " + std::to_string(t.maxBytes) + " bytes";
            } else if (code != CURLE_OK) {
                // libcurl does not fill the buffer for every failure; the code's general text
                // stands in.
                t.response.error = t.errorBuffer[0] ? t.errorBuffer : curl.easy_strerror(code);
            } else if (t.response.status < 200 || t.response.status >= 300) {
                t.response.error = "HTTP status " + std::to_string(t.response.status);
            } else {
                t.response.ok = true;
            }
            // Drops a partial body or the server's error page, so that a failed response carries
            // no bytes.
            if (!t.response.ok) t.response.body.clear();
            curl.multi_remove_handle(multiOf(multi_), t.easy);
            curl.easy_cleanup(t.easy);
            // The response and call-back are moved out before the erase, which destroys the
            // transfer that t refers to.
            finished_.push_back({id, std::move(t.response), std::move(t.done)});
            transfers_.erase(it);
        }
    }
    // Runs even with no transfer under way, since requests refused in get wait here for their
    // call-back.
    handBackFinished();
}

}  // namespace engine
