// Loading scenes and templates through fields(), copies with reference remapping, and load errors that name
// the file and the JSON path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene_loader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace engine_test {

enum class Mood { Calm, Angry };
// The position in the list is the enumerator's value, so the names must stay in the order of the
// enum: "Angry" is at 1, as Mood::Angry is. The array is static because the returned span only
// points at it.
std::span<const char* const> enumNames(Mood) {
    static const char* const n[] = {"Calm", "Angry"};
    return n;
}

// A plain struct, not a component: it is loaded as an element of Holder's route through its own
// fields(), which is why an error inside it has a path such as /components/0/route/0/at.
struct Waypoint {
    Vec3 at{0.f};
    float wait = 0;
    void fields(Fields& f) {
        f("at", at);
        f("wait", wait);
    }
};

// Holds one field of each kind the loader is tested on: numbers, text, colour, enum, references to
// an object and to a component, a template name, and lists of structs and of references. The
// strings in fields() are the JSON keys, and a key not named there is a load error. Keys may be
// left out, as the Wheel's Holder in kCar does with all of them.
struct Holder : Component {
    int count = 0;
    float speed = 1;
    std::string label;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Holder> peer;
    TemplateRef spawn;
    std::vector<Waypoint> route;
    std::vector<Ref<SceneObject>> friends;
    void fields(Fields& f) override {
        f("count", count);
        f("speed", speed);
        f("label", label);
        f("tint", tint);
        f("mood", mood);
        f("target", target);
        f("peer", peer);
        f("spawn", spawn);
        f("route", route);
        f("friends", friends);
    }
};
// Makes the type known to the loader under the bare name "Holder", without the namespace; a "type"
// that is not registered fails to load.
ENGINE_COMPONENT(Holder);

}  // namespace engine_test

using engine_test::Holder;

namespace {

// Each test writes its own asset files and loads them through a Runtime rooted at that directory.
// The process id keeps test processes running side by side apart; tests within one process share
// the path, so each must leave it removed.
struct DataTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-data-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    void SetUp() override {
        fs::create_directories(dir / "templates");
        fs::create_directories(dir / "scenes");
        RuntimeConfig cfg;
        cfg.assetsDir = dir;
        rt = std::make_unique<Runtime>(cfg);
    }
    void TearDown() override {
        // The runtime goes first, so nothing that reads from the directory is alive when its files
        // are deleted.
        rt.reset();
        fs::remove_all(dir);
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the next line loads it. Writing the same name again replaces the contents.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir / rel) << text;
    }
};

// In references, "." is the object that holds the component, "./Wheel" a child below it, and
// "/Road" an object looked up from the top of the scene. The same "./Wheel" gives an object for
// target and a Holder for peer, following the type of the field. Loading it needs an object called
// Road in the scene and a templates/Wheel.json for spawn, which is separate from the child called
// Wheel.
const char* kCar = R"({
  "name": "Car", "tag": "Vehicle",
  "components": [{"type": "Holder", "count": 3, "label": "red car", "tint": "#FF7043", "mood": "Angry",
                  "target": {"ref": "./Wheel"}, "peer": {"ref": "./Wheel"}, "spawn": {"template": "Wheel"},
                  "route": [{"at": [1, 2, 3], "wait": 0.5}], "friends": [{"ref": "."}, {"ref": "/Road"}]}],
  "children": [{"name": "Wheel", "transform": {"position": [1, 0, 0]}, "components": [{"type": "Holder"}]}]
})";

}  // namespace

TEST_F(DataTest, TemplateLoadsFieldsAndResolvesReferences) {
    write("templates/Car.json", kCar);
    write("templates/Wheel.json", R"({"name": "Wheel"})");
    // Road has to exist before the Car is made, because "/Road" is resolved during the load and an
    // unresolved reference is an error.
    auto& road = rt->scene().createObject("Road");
    auto& car = rt->scene().instantiate("Car");
    auto* h = car.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->label, "red car");
    EXPECT_EQ(h->tint, Color::fromHex(0xFF7043));
    EXPECT_EQ(h->mood, engine_test::Mood::Angry);
    EXPECT_EQ(h->target.get(), car.find("Wheel"));
    EXPECT_EQ(h->peer.get(), car.find("Wheel")->getComponent<Holder>());
    EXPECT_EQ(h->spawn.name, "Wheel");
    ASSERT_EQ(h->route.size(), 1u);
    EXPECT_EQ(h->route[0].at, Vec3(1, 2, 3));
    ASSERT_EQ(h->friends.size(), 2u);
    EXPECT_EQ(h->friends[0].get(), &car);
    EXPECT_EQ(h->friends[1].get(), &road);
    EXPECT_EQ(car.templateName(), "Car");
}

TEST_F(DataTest, CopyRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    write("templates/Car.json", kCar);
    write("templates/Wheel.json", R"({"name": "Wheel"})");
    auto& road = rt->scene().createObject("Road");
    auto& car = rt->scene().instantiate("Car");
    // Moved after loading, so the copy must take the live pose and not the one in the template.
    car.transform().setPosition({5, 0, 0});
    auto& copy = rt->scene().copy(car);
    EXPECT_EQ(copy.name(), "Car(Clone)");
    EXPECT_EQ(copy.tag(), "Vehicle");
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target.get(), copy.find("Wheel"));  // inside: points into the copy
    EXPECT_EQ(h->peer.get(), copy.find("Wheel")->getComponent<Holder>());
    EXPECT_EQ(h->friends[0].get(), &copy);
    EXPECT_EQ(h->friends[1].get(), &road);  // outside: unchanged
    EXPECT_TRUE(samePosition(copy.transform().position(), {5, 0, 0}));
    // The wheel keeps its local x of 1 under a root at x 5, which puts it at 6 in the world.
    EXPECT_TRUE(samePosition(copy.find("Wheel")->transform().position(), {6, 0, 0}));
}

TEST_F(DataTest, LoadErrorsNameFileAndPath) {
    // The path must match exactly, with list positions counted from 0, while problem need only
    // occur somewhere in the message.
    struct Case {
        const char* json;
        const char* path;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type"},
        {R"({"name": "X", "components": [{"type": "Holder", "bogus": 1}]})", "/components/0/bogus", "unknown field"},
        {R"({"name": "X", "components": [{"type": "Holder", "count": "three"}]})", "/components/0/count", "expected a whole number"},
        {R"({"name": "X", "components": [{"type": "Holder", "target": {"ref": "./Missing"}}]})", "/components/0/target", "unresolved reference"},
        {R"({"name": "X", "components": [{"type": "Holder", "spawn": {"template": "Ghost"}}]})", "/components/0/spawn", "missing template"},
        {R"({"name": "X", "children": [{"template": "Ghost"}]})", "/children/0/template", "missing template"},
        {R"({"name": "X", "components": [{"type": "Holder", "mood": "Sleepy"}]})", "/components/0/mood", "unknown value"},
        {R"({"name": "X", "components": [{"type": "Holder", "route": [{"at": [1, 2]}]}]})", "/components/0/route/0/at", "expected [x, y, z]"},
        {R"({"name": "X", "transform": {"position": [0, 0, 0], "spin": 1}})", "/transform/spin", "unknown transform field"},
    };
    for (auto& c : cases) {
        write("templates/Bad.json", c.json);
        RuntimeConfig cfg;
        cfg.assetsDir = dir;
        Runtime fresh(cfg);  // fresh cache per case
        try {
            fresh.scene().instantiate("Bad");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.file()).find("Bad.json"), std::string::npos) << e.what();
            EXPECT_EQ(e.jsonPath(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // This holds for faults deep in the file too, such as the bad route point: an object from
        // a half-finished load must not stay in the scene.
        EXPECT_EQ(fresh.scene().objectCount(), 0u) << "a failed load leaves nothing behind: " << c.json;
    }
}

TEST_F(DataTest, MalformedJsonGivesLineAndColumn) {
    write("templates/Broken.json", "{\n  \"name\": \"X\",\n  oops\n}");
    try {
        rt->scene().instantiate("Broken");
        FAIL();
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
}

TEST_F(DataTest, SceneFileWithNestedTemplateOverrides) {
    write("templates/Wheel.json", R"({"name": "Wheel", "tag": "Round"})");
    // The entry's own name and position replace those of the template, while the tag, which it
    // does not give, still comes from there. Spotter has to refer to the new name, "/Front", since
    // no object is called Wheel any more.
    write("scenes/street.json", R"({"objects": [
        {"name": "Road"},
        {"template": "Wheel", "name": "Front", "transform": {"position": [0, 0, 2]}},
        {"name": "Spotter", "components": [{"type": "Holder", "target": {"ref": "/Front"}}]}
    ]})");
    rt->loadScene("street");
    auto* front = rt->scene().find("Front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->tag(), "Round");
    EXPECT_TRUE(samePosition(front->transform().position(), {0, 0, 2}));
    EXPECT_EQ(rt->scene().find("Spotter")->getComponent<Holder>()->target.get(), front);
}

TEST(TransformTest, EulerOrderAndAxesAreLeftHanded) {
    // +90 about Y turns forward (+Z) to the right (+X).
    EXPECT_TRUE(samePosition(quatFromEuler({0, 90, 0}) * kForward, kRight));
    // +90 about X turns forward down (-Y) ... and up to forward.
    EXPECT_TRUE(samePosition(quatFromEuler({90, 0, 0}) * kUp, kForward));
    // X is the middle rotation and stays well inside -90 to 90, where the three angles can be
    // recovered uniquely. At 90 the Y and Z turns would merge and the way back would be ambiguous.
    const Vec3 angles{30, 45, 60};
    const Vec3 back = eulerFromQuat(quatFromEuler(angles));
    EXPECT_NEAR(back.x, 30, 1e-3);
    EXPECT_NEAR(back.y, 45, 1e-3);
    EXPECT_NEAR(back.z, 60, 1e-3);
    // Z is applied first, then X, then Y.
    const Quat q = quatFromEuler({90, 90, 0});
    // X takes up to forward, then Y takes forward to right. In the other order Y would leave up
    // where it is and the result would be forward.
    EXPECT_TRUE(glm::length(q * kUp - (quatFromEuler({0, 90, 0}) * (quatFromEuler({90, 0, 0}) * kUp))) < 1e-5f);
}

TEST(TransformTest, ReparentKeepsOrResetsWorldPose) {
    Runtime rt{RuntimeConfig{}};
    auto& a = rt.scene().createObject("A");
    a.transform().setPosition({10, 0, 0});
    a.transform().setEulerAngles({0, 90, 0});
    auto& b = rt.scene().createObject("B");
    b.transform().setPosition({10, 0, 5});
    // Keeping the world pose means solving for the local one. B is 5 along world Z from A, and A's
    // turn of 90 about Y points its own X along world -Z, so the local position becomes (-5, 0,
    // 0).
    b.setParent(&a, true);
    EXPECT_TRUE(glm::length(b.transform().position() - Vec3(10, 0, 5)) < 1e-4f);
    EXPECT_TRUE(glm::length(b.transform().localPosition() - Vec3(-5, 0, 0)) < 1e-4f);
    auto& c = rt.scene().createObject("C");
    c.transform().setLocalPosition({0, 0, 1});
    // Here the local position (0, 0, 1) is kept instead. A's forward now points along world X, so
    // C lands at 10 + 1 = 11.
    c.setParent(&a, false);
    EXPECT_TRUE(glm::length(c.transform().position() - Vec3(11, 0, 0)) < 1e-4f);
    // The target lies straight along world Z from C, so the forward direction in the world must be
    // +Z in spite of the parent's turn.
    c.transform().lookAt({11, 0, 10});
    EXPECT_TRUE(glm::length(c.transform().forward() - kForward) < 1e-4f);
    EXPECT_EQ(rt.scene().find("/A/B"), &b);
    EXPECT_EQ(rt.scene().find("C"), &c);
    // C is already below A, so this would close a loop in the tree; it must throw.
    EXPECT_THROW(a.setParent(&c), std::logic_error);
}

TEST_F(DataTest, ReferencesInsideDeeplyNestedTemplatesKeepTheirOwnRoot) {
    // Ship refers to its own child; Street nests Ship; the scene nests Street.
    write("templates/Ship.json", R"({"name": "Ship", "components": [{"type": "Holder", "target": {"ref": "./Mast"}}],
                                     "children": [{"name": "Mast"}]})");
    write("templates/Street.json", R"({"name": "Street", "components": [{"type": "Holder", "target": {"ref": "./Harbour"}}],
                                       "children": [{"name": "Harbour", "children": [{"template": "Ship"}]}]})");
    write("scenes/nested.json", R"({"objects": [{"template": "Street"}]})");
    rt->loadScene("nested");
    auto* street = rt->scene().find("Street");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->getComponent<Holder>()->target.get(), street->find("Harbour"));
    auto* ship = street->find("Harbour/Ship");
    ASSERT_NE(ship, nullptr);
    // "./Mast" is resolved from the Ship, although it sits two levels below Street's root and is
    // loaded as part of another template.
    EXPECT_EQ(ship->getComponent<Holder>()->target.get(), ship->find("Mast"));
}
