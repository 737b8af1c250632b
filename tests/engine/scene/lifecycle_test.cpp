// The component lifecycle, written once in component.h, checked with a component that records its hooks.
#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"

using namespace engine;

namespace {

// A global pointer, because addComponent makes a Recorder without being given the journal. It is
// null outside a running test, and note() then drops the entry.
std::vector<std::string>* gJournal = nullptr;

// Writes one entry per hook as id, colon, hook name, for example "r:awake", so a test can compare
// the order across several components.
struct Recorder : Component {
    std::string id = "r";
    void note(const std::string& hook) {
        if (gJournal) gJournal->push_back(id + ":" + hook);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
};

struct LifecycleTest : ::testing::Test {
    Runtime rt{RuntimeConfig{}};
    std::vector<std::string> journal;
    void SetUp() override { gJournal = &journal; }
    // Members are destroyed in reverse order, the journal before the runtime. With the pointer
    // cleared first, a hook that runs while the runtime goes down cannot write into a dead vector.
    void TearDown() override { gJournal = nullptr; }
    // Hands over the entries and leaves the journal empty, so each check sees just the hooks since
    // the previous call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInTheWrittenOrder) {
    auto& o = rt.scene().createObject("A");
    o.addComponent<Recorder>();
    EXPECT_EQ(take(), (std::vector<std::string>{"r:awake", "r:onEnable"}));
    rt.frame(1.0 / 60);  // 1/60 s < 0.02 s: no fixed step in the first frame... except the accumulated one
    auto first = take();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "r:start");  // start before the first update or fixedUpdate
    o.setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onDisable"}));
    rt.frame(1.0 / 60);
    EXPECT_TRUE(take().empty());  // inactive: no updates
    o.setActive(true);
    rt.scene().destroy(o);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:onEnable"}));  // destroy waits for the end of the frame
    rt.frame(1.0 / 60);
    auto last = take();
    ASSERT_GE(last.size(), 2u);
    // Only the end of the list is fixed, since the same frame may run other hooks before it
    // removes the object.
    EXPECT_EQ(last[last.size() - 2], "r:onDisable");
    EXPECT_EQ(last.back(), "r:onDestroy");
}

TEST_F(LifecycleTest, StartPrecedesFirstFixedUpdate) {
    auto& o = rt.scene().createObject("A");
    o.addComponent<Recorder>();
    take();
    // At 0.02 s a step, 0.05 s holds two steps and leaves 0.01 s over. Both must come after start.
    rt.frame(0.05);  // two fixed steps in this frame
    auto j = take();
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "r:start");
    EXPECT_EQ(j[1], "r:fixedUpdate");
    EXPECT_EQ(j[2], "r:fixedUpdate");
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto& o = rt.scene().createObject("A");
    // The object is switched off before the component is added; otherwise awake would run inside
    // addComponent.
    o.setActive(false);
    o.addComponent<Recorder>();
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"r:awake", "r:onEnable"}));
}

TEST_F(LifecycleTest, ChildrenAreDestroyedFirstAndRefsGoEmpty) {
    auto& parent = rt.scene().createObject("P");
    auto& child = rt.scene().createObject("C", &parent);
    // The id is set after addComponent has returned, so awake and onEnable were already written as
    // "r:". The take() below discards them.
    parent.addComponent<Recorder>().id = "p";
    child.addComponent<Recorder>().id = "c";
    Ref<SceneObject> childRef(&child);
    Ref<Recorder> compRef(parent.getComponent<Recorder>());
    take();
    rt.scene().destroy(parent);
    // destroy() only marks the object, so references stay valid until the frame ends and then read
    // as empty instead of dangling.
    EXPECT_TRUE(childRef);
    rt.frame(1.0 / 60);
    auto j = take();
    std::vector<std::string> tail(j.end() - 4, j.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"c:onDisable", "c:onDestroy", "p:onDisable", "p:onDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(rt.scene().find("P"), nullptr);
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

namespace {
struct Spawned : Recorder {
    // Set in the constructor, because awake runs inside addComponent and would otherwise be noted
    // under "r".
    Spawned() { id = "s1"; }
};
// The counter would allow three spawns, but the object destroys itself in its first update, so the
// test sees a single one.
struct Spawner : Component {
    int spawned = 0;
    void update() override {
        if (spawned++ < 3) {
            scene().createObject("Spawned").addComponent<Spawned>();
            scene().destroy(object());  // destroying itself inside its own hook is fine
        }
    }
};
}  // namespace

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedInsideHooks) {
    rt.scene().createObject("Spawner").addComponent<Spawner>();
    rt.frame(1.0 / 60);
    auto j = take();
    // The spawned recorder awoke at once and starts next frame; the spawner is gone.
    EXPECT_EQ(j, (std::vector<std::string>{"s1:awake", "s1:onEnable"}));
    EXPECT_EQ(rt.scene().find("Spawner"), nullptr);
    rt.frame(1.0 / 60);
    EXPECT_EQ(take().front(), "s1:start");
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto& o = rt.scene().createObject("A");
    auto& r = o.addComponent<Recorder>();
    r.setEnabled(false);
    // Drops awake, onEnable and the onDisable caused by switching off. start has not run yet, as
    // no frame has passed, and it must wait until the component is enabled again.
    take();
    rt.frame(1.0 / 60);
    EXPECT_TRUE(take().empty());
    r.setEnabled(true);
    rt.frame(1.0 / 60);
    auto j = take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "r:onEnable");
    EXPECT_EQ(j[1], "r:start");
}

TEST_F(LifecycleTest, SendMessageReachesDeclaredHandlersOnly) {
    struct Listener : Component {
        std::string got;
        void awake() override {
            onMessage("OnResult", [this](const std::string& t) { got = t; });
        }
    };
    auto& o = rt.scene().createObject("Hub");
    auto& l = o.addComponent<Listener>();
    EXPECT_TRUE(rt.scene().sendMessage("Hub", "OnResult", "ok|1"));
    EXPECT_EQ(l.got, "ok|1");
    // Capturing begins after the delivered message, so the two lines counted below belong to the
    // two failed sends: one with no handler, one with no such object.
    LogCapture log(false);
    EXPECT_FALSE(rt.scene().sendMessage("Hub", "Unknown", "x"));
    EXPECT_FALSE(rt.scene().sendMessage("Nobody", "OnResult", "x"));
    EXPECT_EQ(log.lines().size(), 2u);
}
