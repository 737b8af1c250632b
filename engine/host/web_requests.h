#pragma once
// Web requests for text and pictures over http and https, never waited on: a request runs in libcurl's multi
// interface, which the frame's platform-event phase drives without blocking, and its result is handed to the
// caller in that phase of a later frame. The network is outside input: every request has a connect and a total
// time-out and a cap on the bytes it takes, only http(s) addresses are fetched (redirects too), and any
// failure (no connection, an HTTP error status, too large, too slow) is a result with its reason, never a throw.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/engine_context.h"

namespace engine {

struct WebRequestLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    std::size_t maxBytes = 512 * 1024;
};

struct WebResponse {
    std::string url;
    bool ok = false;     ///< fetched whole with a 2xx status
    long status = 0;     ///< the HTTP status, 0 when none came
    std::string body;    ///< the bytes (empty unless ok)
    std::string error;   ///< why it failed, for the log
};

class WebRequests : public Service {
public:
    using Done = std::function<void(const WebResponse&)>;

    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// The run's web requests, made on first use (outside the frame's service calls).
    static WebRequests& of(EngineContext& context);

    /// Starts fetching `url`. `done` is called once, in a later frame's platform-event phase (never inside get),
    /// also when the request is refused at once (not an http(s) address). Returns the request's id.
    std::uint64_t get(const std::string& url, const WebRequestLimits& limits, Done done);
    /// Drops a request; its `done` is not called.
    void cancel(std::uint64_t id);
    /// Requests not yet handed back.
    std::size_t pending() const { return transfers_.size() + finished_.size(); }

    /// Advances the transfers without waiting and hands back the finished ones.
    void poll();
    void beginFrame(Scene&) override { poll(); }

    /// Whether `url` is an http:// or https:// address with a host.
    static bool isWebUrl(const std::string& url);

    /// One transfer under way (its bytes and limits); defined with the libcurl code.
    struct Transfer;

private:
    /// Lists request `id` as failed (its `done` taken) when `url` is not an http(s) address; true when it was.
    bool refuseUnlessWebUrl(std::uint64_t id, const std::string& url, Done& done);
    /// Calls the finished requests' call-backs (after the transfers are settled).
    void handBackFinished();

    void* multi_ = nullptr;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
    struct Finished {
        std::uint64_t id;
        WebResponse response;
        Done done;
    };
    std::vector<Finished> finished_;
};

}  // namespace engine
