/*
 * Answers each GET from a map of path to page, which serve() fills and the handler reads under one
 * mutex. The constructor binds the port, then listens on a thread of its own and returns once the
 * server is running, so url() can be used straight away. stop() raises a flag that waiting answers
 * look at, stops the server and joins the thread.
 */
#pragma once
// A web server on 127.0.0.1 for the web tests, on a free port, serving the pages a test gives it; a page may
// be slow (it answers after a delay, and stops waiting when the server stops). Unknown paths answer 404.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace testing_web {

struct Page {
    std::string body;
    std::string type = "application/json";
    int status = 200;
    double delaySeconds = 0;
    std::string location;  ///< a redirect's target
};

class LocalWebServer {
public:
    LocalWebServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Page page;
            {
                // Held only for the count and the copy of the page. The delay below runs unlocked,
                // so a slow page does not hold up serve(), hits() or other requests.
                std::lock_guard lock(mutex_);
                // Counted before the look-up, so a path that answers 404 has its hits too.
                ++hits_[req.path];
                auto it = pages_.find(req.path);
                if (it == pages_.end()) {
                    res.status = 404;
                    res.set_content("not here", "text/plain");
                    return;
                }
                page = it->second;
            }
            // Waits in steps of 20 ms, so a stop is noticed within about one step instead of after
            // the whole delay.
            for (double waited = 0; waited < page.delaySeconds && !stopping_; waited += 0.02)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            res.status = page.status;
            if (!page.location.empty()) res.set_header("Location", page.location);
            res.set_content(page.body, page.type.c_str());
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalWebServer() { stop(); }

    void stop() {
        stopping_ = true;
        server_.stop();
        // The check lets stop() run twice, once from a test and again from the destructor.
        if (thread_.joinable()) thread_.join();
    }
    void serve(const std::string& path, Page page) {
        std::lock_guard lock(mutex_);
        pages_[path] = std::move(page);
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Page> pages_;
    std::map<std::string, int> hits_;
    std::atomic<bool> stopping_{false};
};

}  // namespace testing_web
