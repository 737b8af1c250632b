// The desktop host: every call is taken, logged as one line and listed in the run report; answers and other host
// messages reach objects by name in the next frame's platform-event phase, in order, and a message for an
// object that is not there is dropped with a line, not a crash.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/host/host_desktop.h"

using namespace engine;

namespace {

struct MessageSink : Component {
    std::vector<std::string> heard;
    MessageSink() {
        onMessage("Receiver", [this](const std::string& s) {
            heard.push_back(s);
            // A reply posted while messages are handed out waits for the next frame.
            if (s == "ping") HostBridge::find(context())->postMessage({"Hub", "Receiver", "pong"});
        });
    }
};

struct HostDesktopTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    HostDesktop& host = HostDesktop::install(rt);
    MessageSink& sink = rt.scene().createObject("Hub").addComponent<MessageSink>();
};

TEST_F(HostDesktopTest, MessagesArriveByNameInTheNextFrameInOrder) {
    EXPECT_EQ(&HostDesktop::install(rt), &host) << "installing twice keeps one host";
    EXPECT_EQ(HostBridge::find(rt.context()), &host);
    host.postMessage({"Hub", "Receiver", "ping"});
    host.postMessage({"Nowhere", "Receiver", "lost"});
    host.postMessage({"Hub", "Receiver", "second"});
    EXPECT_TRUE(sink.heard.empty());
    LogCapture log(false);
    rt.frame(1.0 / 60);
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"ping", "second"}));
    EXPECT_TRUE(log.contains("Nowhere"));
    EXPECT_FALSE(log.contains("lost")) << "message texts stay out of the log";
    rt.frame(1.0 / 60);
    EXPECT_EQ(sink.heard.back(), "pong");
    EXPECT_EQ(host.pendingMessages(), 0u);
}

TEST_F(HostDesktopTest, CallsAreLoggedReportedAndAnsweredThroughTheMessagePath) {
    host.respond("Shop", [](const HostCall& c) -> std::optional<HostMessage> {
        if (c.method != "buy") return std::nullopt;
        return HostMessage{"Hub", "Receiver", "bought " + c.argsText()};
    });
    LogCapture log(false);
    EXPECT_TRUE(host.callStatic("Shop", "buy", "3", 2, true, 1.5f, std::int64_t{5000}));
    EXPECT_TRUE(host.callStatic("Shop", "look"));
    EXPECT_TRUE(host.callStatic("Other", "buy", "1"));  // no responder for that class: taken, never answered
    EXPECT_EQ(log.lines().at(0), "request: buy 3 2 true 1.5 5000");
    EXPECT_EQ(log.lines().at(1), "request: look");
    EXPECT_TRUE(sink.heard.empty()) << "answers are not given inside the call";

    rt.frame(1.0 / 60);
    EXPECT_EQ(sink.heard, (std::vector<std::string>{"bought 3 2 true 1.5 5000"}));
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls("buy").size(), 2u);
    const auto& requests = rt.report().extra()["requests"];
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["class"], "Shop");
    EXPECT_EQ(requests[0]["method"], "buy");
    EXPECT_EQ(requests[0]["args"], nlohmann::json::parse(R"(["3", 2, true, 1.5, 5000])"));
}

}  // namespace
