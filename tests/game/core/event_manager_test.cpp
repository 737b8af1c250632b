// The match event hub: each raise reaches its own list in subscription order; double subscription, removal of
// the later twin, changes made during a delivery, forgotten listeners of destroyed components, and concurrent
// subscribers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "game/core/event_manager.h"

using namespace game;

namespace {

// The lists live in EventManager itself, so they outlast a test. Clearing them before a test drops
// what an earlier one left behind, and clearing them afterwards removes the recorders, whose
// callbacks hold this fixture's pointer, before the fixture is destroyed.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { EventManager::clearAll(); }
    void TearDown() override { EventManager::clearAll(); }
    std::vector<std::string> calls;
    // The pair of who and op is the identity that removal compares, while label is just what gets
    // logged. Two recorders with different labels can therefore stand for the same subscription.
    GameEvent recorder(const void* who, const std::string& op, const std::string& label) {
        return GameEvent(who, op, [this, label] { calls.push_back(label); });
    }
};

// Ties a list to the trigger that must raise it, so one loop can check the wiring of each pair.
struct Named {
    const char* name;
    GameEventList* list;
    void (*trigger)();
};

const std::vector<Named>& allEvents() {
    static const std::vector<Named> events = {
        {"GameStart", &EventManager::GameStart, &EventManager::GameStartTrigger},
        {"Pause", &EventManager::Pause, &EventManager::GamePauseTrigger},
        {"Resume", &EventManager::Resume, &EventManager::GameResumeTrigger},
        {"Replay", &EventManager::Replay, &EventManager::GameReplayTrigger},
        {"GameNextLevel", &EventManager::GameNextLevel, &EventManager::GameNextLevelTrigger},
        {"Quit", &EventManager::Quit, &EventManager::GameQuitTrigger},
        {"GameOver", &EventManager::GameOver, &EventManager::GameOverTrigger},
    };
    return events;
}

// All the lists get the same listener and operation and differ in label alone. A trigger wired to
// a wrong or an additional list would therefore log a different vector than its own single name.
TEST_F(EventManagerTest, EachTriggerReachesOnlyItsOwnListAndEmptyListsAreSkipped) {
    for (auto& e : allEvents()) e.trigger();  // nothing listens yet: nothing happens
    EXPECT_TRUE(calls.empty());
    // Only the address of tag matters: it serves as the listener's identity.
    int tag = 0;
    for (auto& e : allEvents()) e.list->subscribe(recorder(&tag, "on", e.name));
    for (auto& e : allEvents()) {
        calls.clear();
        e.trigger();
        EXPECT_EQ(calls, std::vector<std::string>{e.name}) << e.name;
    }
}

TEST_F(EventManagerTest, DoubleSubscriptionCallsTwiceAndOneRemovalTakesTheLaterTwin) {
    int listener = 0, other = 0;
    EventManager::Replay += recorder(&listener, "Replay", "first");
    EventManager::Replay += recorder(&other, "Replay", "other");
    EventManager::Replay += recorder(&listener, "Replay", "second");
    EventManager::GameReplayTrigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other", "second"}));

    calls.clear();
    // The label and the fresh callback play no part in the match. Removing the earlier twin would
    // have left "other", "second" instead.
    EventManager::Replay -= recorder(&listener, "Replay", "ignored");  // equal by listener and operation
    EventManager::GameReplayTrigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other"}));

    // Another operation of the same listener, or the same operation of another, is not equal.
    EventManager::Replay -= recorder(&listener, "Pause", "x");
    int stranger = 0;
    EventManager::Replay -= recorder(&stranger, "Replay", "x");
    // Neither removal found a match, so both subscriptions are still there.
    EXPECT_EQ(EventManager::Replay.size(), 2u);
}

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Replay() {
        log->push_back(name);
        // The event is built anew from the same object and member, which makes it equal to the
        // subscribed one, so no handle has to be kept.
        EventManager::Replay.unsubscribe(GameEvent::bind(this, &Listener::Replay));
    }
    void Pause() { log->push_back(name + ".Pause"); }
};

// The list starts as a, the subscriber, b. The first raise still reaches all three although a and
// b remove themselves on the way, and leaves the subscriber and one newcomer. The second raise
// calls those two and adds another newcomer.
TEST_F(EventManagerTest, ChangesDuringDeliveryOnlyAffectLaterRaises) {
    Listener a{&calls, "a"}, b{&calls, "b"};
    EventManager::Replay += GameEvent::bind(&a, &Listener::Replay);
    int late = 0;
    // b's turn subscribes a newcomer: it is not called in this delivery.
    EventManager::Replay += GameEvent(&b, "subscriber", [&] {
        calls.push_back("b");
        EventManager::Replay += recorder(&late, "late", "newcomer");
    });
    EventManager::Replay += GameEvent::bind(&b, &Listener::Replay);  // removes itself

    EventManager::GameReplayTrigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));

    calls.clear();
    EventManager::GameReplayTrigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "newcomer"}));  // the second newcomer waits

    // Bound members of one listener are told apart by operation.
    EventManager::Pause += GameEvent::bind(&a, &Listener::Pause);
    EventManager::Pause -= GameEvent::bind(&a, &Listener::Replay);
    EXPECT_EQ(EventManager::Pause.size(), 1u);
}

// The counter lives outside the component, so the test can still read it once the component is
// gone.
struct Probe : engine::Component {
    int* hits = nullptr;
    void Replay() { ++*hits; }
};

TEST_F(EventManagerTest, ADestroyedComponentThatForgotToUnsubscribeIsSkippedAndDropped) {
    engine::LogCapture log(false);
    engine::Runtime rt(engine::RuntimeConfig{});
    int hits = 0;
    auto& obj = rt.scene().createObject("Probe");
    auto& probe = obj.addComponent<Probe>();
    probe.hits = &hits;
    EventManager::Replay += GameEvent::bind(&probe, &Probe::Replay);
    EventManager::GameReplayTrigger();
    EXPECT_EQ(hits, 1);

    rt.scene().destroy(obj);
    // A whole frame passes between the destruction and the next raise, so the test says nothing
    // about a raise within the same frame.
    rt.frame(1.0 / 60);
    EventManager::GameReplayTrigger();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(EventManager::Replay.size(), 0u);
    EXPECT_TRUE(log.contains("destroyed listeners"));
}

// Each thread removes only what it added itself, so the result doesn't depend on how the threads
// interleave. Every odd i drops the entry of i - 1, leaving 250 odd entries per thread and 1000 in
// all.
TEST_F(EventManagerTest, ConcurrentSubscribersLoseNoUpdate) {
    constexpr int kThreads = 4, kEach = 500;
    // Sized before the threads start, so the element addresses used as identities stay put and
    // differ per thread.
    std::vector<int> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                EventManager::Quit.subscribe(GameEvent(&ids[t], std::to_string(i), [] {}));
                // An empty callback is enough here, since removal looks at listener and operation
                // alone.
                if (i % 2) EventManager::Quit.unsubscribe(GameEvent(&ids[t], std::to_string(i - 1), {}));
            }
        });
    // The size is read only after all threads have ended, as is the release of ids, which they use
    // by reference.
    for (auto& th : threads) th.join();
    EXPECT_EQ(EventManager::Quit.size(), static_cast<std::size_t>(kThreads * kEach / 2));
}

}  // namespace
