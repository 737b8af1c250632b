// Clip playback through the real frame loop: events once per pass (at any speed and frame length), cross-fades,
// freezing with speed 0, wrap modes, every track kind, and the log lines for unknown clips and missing paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/animation/animated_color_target.h"
#include "engine/animation/animation.h"
#include "engine/app/log.h"
#include "engine/app/runtime.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Steps a real Runtime with chosen frame lengths, then reads poses, clip times, weights and event
// counts. Each test starts with a few small JSON clips in a temporary asset folder and a Runtime
// that reads from it; some tests write further clips. The fixture makes objects with an Animation
// and advances the frames, while small components record the events and colours that arrive. Clip
// files have to be written before the object that uses them plays them.
struct Counter : Component {
    int hits = 0;
    std::vector<std::string> texts;
    Counter() {
        onMessage("Hit", [this](const std::string& t) {
            ++hits;
            texts.push_back(t);
        });
    }
};

// Keeps the last colour it was given. It starts at zero in each component, so the non-zero values
// expected later prove that a colour track reached it.
struct Tint : Component, AnimatedColorTarget {
    Color color{0, 0, 0, 0};
    void setAnimatedColor(const Color& c) override { color = c; }
};

struct AnimationTest : ::testing::Test {
    // The process id keeps test processes that run side by side apart. Tests within one process
    // reuse the name in turn, which works because TearDown removes the folder.
    fs::path dir = fs::temp_directory_path() / ("street-anim-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        fs::create_directories(dir / "clips");
        fs::create_directories(dir / "templates");
        // x goes with the clip time over 2 s; an event at 0.5 s.
        write("clips/Slide.json", R"({"length": 2, "wrap": "Loop",
            "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [2, 0, 0]}]}],
            "events": [{"time": 0.5, "method": "Hit", "text": "half"}]})");
        // With one key each, HoldA keeps x at 1 and HoldB at 5, so a blended x shows the weights
        // directly: an even mix gives 3.
        write("clips/HoldA.json", R"({"length": 1, "wrap": "Loop",
            "tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 0, 0]}]}]})");
        write("clips/HoldB.json", R"({"length": 1, "wrap": "Loop",
            "tracks": [{"property": "position", "keys": [{"time": 0, "value": [5, 0, 0]}]}]})");
        RuntimeConfig cfg;
        cfg.assetsDir = dir;
        rt = std::make_unique<Runtime>(cfg);
    }
    void TearDown() override {
        // The runtime goes before the folder that it reads its assets from.
        rt.reset();
        fs::remove_all(dir);
    }
    void write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    // Only lists the clips; the test starts one itself. The scene owns the object, so the returned
    // reference is good until the object is destroyed.
    Animation& figure(std::vector<std::string> clips) {
        auto& o = rt->scene().createObject("Figure");
        auto& a = o.addComponent<Animation>();
        a.clips = std::move(clips);
        return a;
    }
    void run(double seconds, double dt) {
        // Rounds instead of truncating, because the division can fall just short of a whole
        // number: 0.35 / 0.05 comes out slightly below 7 in doubles and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) rt->frame(dt);
    }
};

}  // namespace

TEST_F(AnimationTest, EventFiresOncePerPassAtAnySpeedAndFrameLength) {
    // The expected hits follow from clip seconds, which are speed times seconds. At 1x, 4.2 s
    // cross the event at 0.5 and 2.5 but stop before 4.5, giving 2; at 20x, one frame of 0.3 s
    // covers 6 clip seconds and crosses all three, giving 3.
    struct Case {
        const char* what;
        WrapMode wrap;
        float speed;
        double dt, seconds;
        int hits;
    };
    // Slide is 2 s long with its event at 0.5 s.
    const Case cases[] = {
        {"loop at 1x", WrapMode::Loop, 1.f, 1.0 / 60, 5.0, 3},           // passes at 0.5, 2.5, 4.5
        {"loop at 10x", WrapMode::Loop, 10.f, 1.0 / 60, 2.0, 10},       // 20 clip seconds: 10 passes
        {"frames that step over it", WrapMode::Loop, 1.f, 0.3, 4.2, 2},  // 0.3 -> 0.6 skips 0.5
        {"several passes in one frame", WrapMode::Loop, 20.f, 0.3, 0.3, 3},  // 6 clip seconds in one frame
        {"once", WrapMode::Once, 1.f, 1.0 / 60, 5.0, 1},
        {"ping-pong runs it backwards too", WrapMode::PingPong, 1.f, 0.25, 4.0, 2},  // 0.5 and 3.5
        {"clamp forever", WrapMode::ClampForever, 1.f, 0.25, 6.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animation& a = figure({"Slide"});
        auto& counter = a.object().addComponent<Counter>();
        a.wrapMode = c.wrap;
        ASSERT_TRUE(a.play("Slide"));
        a.state("Slide")->setWrapMode(c.wrap);
        // Set before the first frame, so that the whole run goes at this speed.
        a.state("Slide")->setSpeed(c.speed);
        run(c.seconds, c.dt);
        EXPECT_EQ(counter.hits, c.hits);
        // A wrong count above does not end the test, and front() on an empty vector is undefined.
        if (!counter.texts.empty()) {
            EXPECT_EQ(counter.texts.front(), "half");
        }
        rt->scene().destroy(a.object());
        // A frame of zero length gives the scene a turn after the destruction without moving any
        // clip time on.
        rt->frame(0);
    }
}

TEST_F(AnimationTest, CrossFadeBlendsAndEndsOnTheTarget) {
    Animation& a = figure({"HoldA", "HoldB"});
    a.play("HoldA");
    run(0.25, 0.05);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.f);
    ASSERT_TRUE(a.crossFade("HoldB", 0.5f));
    run(0.25, 0.05);
    // The fade has run 0.25 s of its 0.5 s, so even weights would put x at (1 + 5) / 2 = 3. The
    // bounds leave room for the exact frame in which the fade begins.
    const float mid = a.transform().localPosition().x;
    EXPECT_GT(mid, 2.f);  // halfway: 1 and 5 blended about evenly
    EXPECT_LT(mid, 4.f);
    EXPECT_TRUE(a.isPlaying("HoldA"));
    // Brings the fade to 0.6 s in all, past its 0.5 s, so the old clip must have dropped out and
    // the new one must carry full weight.
    run(0.35, 0.05);
    EXPECT_FALSE(a.isPlaying("HoldA"));
    EXPECT_TRUE(a.isPlaying("HoldB"));
    EXPECT_FLOAT_EQ(a.state("HoldB")->weight(), 1.f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 5.f);
}

TEST_F(AnimationTest, SpeedZeroFreezesAndResumingGoesOnFromTheSameTime) {
    Animation& a = figure({"Slide"});
    a.play("Slide");
    // A step of 0.125 is exact in binary, so eight frames add up to 1 without rounding error.
    run(1.0, 0.125);
    AnimationState* s = a.state("Slide");
    EXPECT_FLOAT_EQ(s->time(), 1.f);
    const float speed = s->speed();
    s->setSpeed(0);  // pausing a game: remember the speed, set 0
    run(2.0, 0.125);
    // Two more seconds at speed 0 add nothing, and the clip still counts as playing, unlike a
    // stopped one.
    EXPECT_FLOAT_EQ(s->time(), 1.f);
    EXPECT_TRUE(a.isPlaying("Slide"));
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.f);
    s->setSpeed(speed);
    run(0.5, 0.125);
    EXPECT_FLOAT_EQ(s->time(), 1.5f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(s->length(), 2.f);
    EXPECT_FLOAT_EQ(s->normalizedTime(), 0.75f);
}

TEST_F(AnimationTest, WrapModesAtATableOfTimes) {
    // The pose and the reported time part ways after the first pass. Loop at 2.5 shows x = 0.5
    // while time() goes on to 2.5; PingPong at 2.5 is on its way back, at 4 - 2.5 = 1.5. A
    // finished Once clip keeps its last pose, x = 2, but its time returns to 0.
    struct Case {
        WrapMode wrap;
        double at;
        float x;       // pose: Slide's x equals its clip-local time
        bool playing;
        float time;
    };
    const Case cases[] = {
        {WrapMode::Once, 0.5, 0.5f, true, 0.5f},          {WrapMode::Once, 2.5, 2.f, false, 0.f},
        {WrapMode::Loop, 2.5, 0.5f, true, 2.5f},          {WrapMode::Loop, 5.0, 1.f, true, 5.f},
        {WrapMode::PingPong, 2.5, 1.5f, true, 2.5f},      {WrapMode::PingPong, 4.5, 0.5f, true, 4.5f},
        {WrapMode::ClampForever, 2.5, 2.f, true, 2.5f},   {WrapMode::ClampForever, 6.0, 2.f, true, 6.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.wrap)) + " at " + std::to_string(c.at));
        Animation& a = figure({"Slide"});
        a.wrapMode = c.wrap;  // before the clip loads: overrides the clip's own Loop
        a.play("Slide");
        EXPECT_EQ(a.state("Slide")->wrapMode(), c.wrap);
        // Each time in the table is a whole number of 0.25 s frames, so the run ends exactly on
        // it: 2.5 s take ten.
        run(c.at, 0.25);
        EXPECT_NEAR(a.transform().localPosition().x, c.x, 1e-5);
        EXPECT_EQ(a.isPlaying("Slide"), c.playing);
        EXPECT_NEAR(a.state("Slide")->time(), c.time, 1e-5);
        rt->scene().destroy(a.object());
        rt->frame(0);
    }
}

TEST_F(AnimationTest, TracksDriveChildrenRotationScaleColourAndActive) {
    write("clips/Wave.json", R"({"length": 1, "tracks": [
        {"path": "Arm/Hand", "property": "rotation", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 45, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [2, 3, 4]}]},
        {"path": "Arm", "property": "color", "keys": [{"time": 0, "value": "#000000"}, {"time": 1, "value": [1, 0.5, 0, 1]}]},
        {"path": "Arm/Hand", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]}]})");
    Animation& a = figure({"Wave"});
    // Track paths are object names below the Animation's own object, so "Arm/Hand" needs this
    // parent and child. Both are in place before the clip starts.
    auto& arm = rt->scene().createObject("Arm", &a.object());
    auto& hand = rt->scene().createObject("Hand", &arm);
    auto& tint = arm.addComponent<Tint>();
    a.play("Wave");
    run(0.5, 0.125);
    // Half a second in, the rotation stands on its middle key, which smooth interpolation must
    // pass through.
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 45.f, 1e-3);
    EXPECT_NEAR(arm.transform().localScale().y, 2.f, 1e-5);
    // Green runs from 0 to 0.5 over the second, so halfway it is 0.25.
    EXPECT_NEAR(tint.color.g, 0.25f, 1e-5);
    // The active track steps instead of blending: it holds true until its key at 0.75.
    EXPECT_TRUE(hand.activeSelf());
    run(0.5, 0.125);  // the end of a Once clip: the last pose stays
    EXPECT_FALSE(a.isPlaying());
    // The hand was switched off at 0.75, yet its rotation still arrives at the last key, so tracks
    // go on driving an inactive object.
    EXPECT_NEAR(hand.transform().localEulerAngles().y, 90.f, 1e-3);
    EXPECT_EQ(arm.transform().localScale(), Vec3(2, 3, 4));
    EXPECT_FLOAT_EQ(tint.color.r, 1.f);
    EXPECT_FALSE(hand.activeSelf());
}

TEST_F(AnimationTest, UnknownClipsAndMissingPathsLogOneLine) {
    write("clips/Lost.json", R"({"tracks": [{"path": "Arm/Nope", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})");
    write("templates/Dancer.json", R"({"name": "Dancer", "children": [{"name": "Arm"}],
        "components": [{"type": "Animation", "clips": ["Lost", "Slide"], "clip": "Slide"}]})");
    LogCapture log(false);
    SceneObject& d = rt->scene().instantiate("Dancer");
    // An ASSERT, because the next line reads the first entry. The missing path is reported by the
    // instantiation itself, before any frame has run.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Arm/Nope"), std::string::npos);
    rt->frame(0.1);
    auto* a = d.getComponent<Animation>();
    EXPECT_TRUE(a->isPlaying("Slide"));  // played automatically
    // Clears the path message, so the count below belongs to the two failed calls alone.
    log.clear();
    EXPECT_FALSE(a->play("Twirl"));
    EXPECT_FALSE(a->crossFade("Twirl"));
    // Two failed requests for the same name give one line between them.
    EXPECT_EQ(log.lines().size(), 1u);
    // A request for an unknown clip leaves the running one alone.
    EXPECT_TRUE(a->isPlaying("Slide"));
    EXPECT_EQ(a->state("Twirl"), nullptr);
}

TEST_F(AnimationTest, AnEventHandlerMayRestartTheClip) {
    // A handler that restarts the clip drops the rest of the old pass; nothing fires twice or dangles.
    Animation& a = figure({"Slide"});
    auto& counter = a.object().addComponent<Counter>();
    a.object().addComponent<Counter>();  // two receivers: both hear each event
    // Restarts the clip from inside its own event, while the animation is still working through
    // the frame. The handler reads anim only when an event arrives, so setting it after
    // construction is early enough.
    struct Restarter : Component {
        Animation* anim = nullptr;
        Restarter() {
            onMessage("Hit", [this](const std::string&) {
                anim->stop();
                anim->play("Slide");
            });
        }
    };
    a.object().addComponent<Restarter>().anim = &a;
    a.play("Slide");
    a.state("Slide")->setSpeed(10.f);
    run(0.3, 0.3);  // 3 clip seconds in one frame: the first event restarts the clip
    // Without the restart, 3 clip seconds would cross the event at 0.5 and again at 2.5, making
    // two hits.
    EXPECT_EQ(counter.hits, 1);
    EXPECT_TRUE(a.isPlaying("Slide"));
    // The new pass starts at 0 and takes over none of the frame's remaining clip time.
    EXPECT_FLOAT_EQ(a.state("Slide")->time(), 0.f);
}

TEST_F(AnimationTest, AClipPlayedAloneGivesThePoseOfTheBlendToTheBit) {
    // The same moves, turns and scales on a child, once alone and once beside a colour track (which goes
    // through the blend): every frame the two children stand in exactly the same pose.
    const std::string moves = R"(
        {"path": "Arm", "property": "position", "interpolation": "smooth", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0.3, -0.7, 1.1]}, {"time": 1.3, "value": [-2, 0.25, 0]}]},
        {"path": "Arm", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 0.7, "value": [-35, 170, 12]}, {"time": 1.3, "value": [80, -20, -0.5]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1.3, "value": [0.5, 2, -1]}]})";
    write("clips/Swing.json", R"({"length": 1.3, "wrap": "PingPong", "tracks": [)" + moves + "]}");
    write("clips/SwingTinted.json", R"({"length": 1.3, "wrap": "PingPong", "tracks": [)" + moves +
                                        R"(, {"property": "color", "keys": [{"time": 0, "value": "#FFFFFF"}]}]})");
    Animation& alone = figure({"Swing"});
    Animation& blended = figure({"SwingTinted"});
    // Gives the extra colour track, which has no path, a receiver on the figure itself.
    blended.object().addComponent<Tint>();
    SceneObject& a = rt->scene().createObject("Arm", &alone.object());
    SceneObject& b = rt->scene().createObject("Arm", &blended.object());
    alone.play("Swing");
    blended.play("SwingTinted");
    // 200 frames of 1/47 s make about 4.26 s, a little over three passes of the 1.3 s clip, so the
    // comparison covers both directions of the ping-pong.
    for (int frame = 0; frame < 200; ++frame) {
        rt->frame(1.0 / 47.0);
        const Transform &ta = a.transform(), &tb = b.transform();
        const Vec3 pa = ta.localPosition(), pb = tb.localPosition();
        // Compares the raw bytes, which is stricter than ==: 0 and -0 are equal as floats but
        // differ here.
        ASSERT_EQ(0, std::memcmp(&pa, &pb, sizeof(Vec3))) << "frame " << frame;
        const Quat qa = ta.localRotation(), qb = tb.localRotation();
        ASSERT_EQ(0, std::memcmp(&qa, &qb, sizeof(Quat))) << "frame " << frame;
        const Vec3 sa = ta.localScale(), sb = tb.localScale();
        ASSERT_EQ(0, std::memcmp(&sa, &sb, sizeof(Vec3))) << "frame " << frame;
    }
    // Two arms that never moved would also match in each frame, so this makes sure that the clip
    // did drive them.
    EXPECT_NE(a.transform().localPosition(), Vec3(0.f));
}
