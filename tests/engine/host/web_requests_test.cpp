// Web requests against a local server: a page arrives whole in a later poll, never inside the request, and
// every way a fetch can go wrong (404, too large, too slow, not an http(s) address, a redirect away from http)
// is a result with its reason. Polling never waits for a slow server.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/host/web_requests.h"
#include "tests/engine/host/local_web_server.h"

using engine::WebRequestLimits;
using engine::WebRequests;
using engine::WebResponse;
using testing_web::LocalWebServer;
using testing_web::Page;

namespace {

// Polls until every request is handed back (10 s at most).
void settle(WebRequests& web) {
    // When the time runs out this returns without failing; the caller's own checks then show which
    // request never came back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (web.pending() && std::chrono::steady_clock::now() < deadline) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One address to fetch and the result it must give. The body is compared whole, and for a failed
// fetch it must be empty.
struct FetchCase {
    std::string what;
    std::string path;  // on the local server, or a whole address when it has "://" or is not one
    WebRequestLimits limits;
    bool ok;
    std::string body;
    // An empty fragment is found in any text, so it demands nothing by itself; failed cases must
    // still carry some error text.
    std::string errorFragment;
};

TEST(WebRequests, PagesArriveWholeAndFailuresComeBackWithTheirReason) {
    LocalWebServer server;
    server.serve("/good.json", {"[1, 2, 3]"});
    // 200000 spaces and two brackets make 200002 bytes, far over the cap of 1000 set below.
    server.serve("/huge.json", {std::string(200000, ' ') + "[]"});
    // The 3 s delay is ten times the 300 ms time-out of the quick limits, so the time-out comes
    // first.
    server.serve("/slow.json", {"[]", "application/json", 200, 3.0});
    server.serve("/gone", {"", "text/plain", 500});
    server.serve("/to-file", {"", "text/plain", 302, 0, "file:///etc/passwd"});
    server.serve("/to-good", {"", "text/plain", 302, 0, server.url("/good.json")});
    WebRequestLimits small;
    small.maxBytes = 1000;
    WebRequestLimits quick;
    quick.totalTimeoutMs = 300;
    const std::vector<FetchCase> cases = {
        {"a page", "/good.json", {}, true, "[1, 2, 3]", ""},
        {"a redirect to an http page", "/to-good", {}, true, "[1, 2, 3]", ""},
        {"a missing page", "/missing.json", {}, false, "", "HTTP status 404"},
        {"a server error", "/gone", {}, false, "", "HTTP status 500"},
        {"a page over the cap", "/huge.json", small, false, "", "larger than 1000 bytes"},
        {"a page slower than the time-out", "/slow.json", quick, false, "", "timed out"},
        {"a redirect to a file", "/to-file", {}, false, "", ""},
        {"a file address", "file:///etc/passwd", {}, false, "", "not an http(s) address"},
        {"an ftp address", "ftp://127.0.0.1/x", {}, false, "", "not an http(s) address"},
        {"no host", "http:///x", {}, false, "", "not an http(s) address"},
        {"a sentence", "http://a b", {}, false, "", "not an http(s) address"},
        {"nothing", "", {}, false, "", "not an http(s) address"},
    };
    WebRequests web;
    // Sized before the first request and never resized, so each call-back can write to its own
    // slot by index.
    std::vector<std::optional<WebResponse>> got(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FetchCase& c = cases[i];
        // "/good.json" gets the local server's address in front. The empty string and anything
        // with "://" go through unchanged, so the malformed addresses reach get() just as written.
        const std::string url =
            c.path.empty() || c.path.find("://") != std::string::npos ? c.path : server.url(c.path);
        // The index is captured by value, because the loop has moved on by the time the answer
        // comes; the results are shared by reference.
        web.get(url, c.limits, [&got, i](const WebResponse& r) {
            EXPECT_FALSE(got[i]) << "handed back twice";
            got[i] = r;
        });
        EXPECT_FALSE(got[i]) << c.what << ": handed back inside the request";
    }
    settle(web);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const FetchCase& c = cases[i];
        // Stops the test here if no answer came, since the lines below read through the optional.
        ASSERT_TRUE(got[i]) << c.what;
        EXPECT_EQ(got[i]->ok, c.ok) << c.what << ": " << got[i]->error;
        EXPECT_EQ(got[i]->body, c.body) << c.what;
        EXPECT_NE(got[i]->error.find(c.errorFragment), std::string::npos) << c.what << ": " << got[i]->error;
        if (!c.ok) {
            EXPECT_FALSE(got[i]->error.empty()) << c.what;
        }
    }
}

TEST(WebRequests, PollingDoesNotWaitForASlowServerAndCancelledRequestsStaySilent) {
    LocalWebServer server;
    server.serve("/slow.json", {"[]", "application/json", 200, 2.0});
    server.serve("/good.json", {"[]"});
    WebRequests web;
    bool slowDone = false, cancelledDone = false;
    web.get(server.url("/slow.json"), {}, [&](const WebResponse&) { slowDone = true; });
    // This page has no delay, so only the cancel, made before the first poll, can keep its
    // call-back from running.
    const auto cancelled = web.get(server.url("/good.json"), {}, [&](const WebResponse&) { cancelledDone = true; });
    web.cancel(cancelled);
    // Twenty rounds of 5 ms take about 0.1 s, well short of the page's 2 s delay. A poll that
    // waited for the server would let the slow page arrive inside this loop.
    for (int i = 0; i < 20; ++i) {
        web.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(slowDone) << "the slow page cannot be here yet";
    // Only the slow request is left; the cancelled one no longer counts as pending.
    EXPECT_EQ(web.pending(), 1u);
    // Polls on until the slow page is in, which also gives the cancelled request some two seconds
    // to show itself wrongly.
    settle(web);
    EXPECT_TRUE(slowDone);
    EXPECT_FALSE(cancelledDone);
}

TEST(WebRequests, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    // The last address shows that the scheme is matched without regard to case.
    for (const char* url : {"http://example.com", "https://example.com/a?b=c", "HTTPS://EXAMPLE.COM/"})
        EXPECT_TRUE(WebRequests::isWebUrl(url)) << url;
    // Besides other schemes, these cover a missing scheme, an empty host, a line break inside the
    // host and a leading space.
    for (const char* url : {"", "example.com", "file:///x", "javascript:alert(1)", "http://", "https:///x",
                            "http://a\nb", "market://details?id=x", " http://example.com"})
        EXPECT_FALSE(WebRequests::isWebUrl(url)) << url;
}

}  // namespace
