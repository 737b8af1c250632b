// Scene core costs: a headless frame with 1,000 objects of 3 components each (the per-component overhead of
// the frame order) and instantiating a 20-object template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

using namespace engine;
namespace fs = std::filesystem;

namespace bench_scene {

// Registers three small components and times a Runtime around them: an empty frame, a frame over
// 1,000 populated objects, and building a 20-object tree from a JSON template or by copying a live
// one. Each benchmark makes its own Runtime and fills it before the state loop, so setup is not
// timed. The components must be registered, because the template names Spinner, Counter and Idle
// as strings.
struct Spinner : Component {
    float speed = 90;
    // Steps by a fixed 0.016 instead of the frame's own delta, so the default speed of 90 turns
    // 1.44 per update whatever time the frame is given.
    void update() override { transform().setLocalRotation(transform().localRotation() * quatFromEuler({0, speed * 0.016f, 0})); }
    void fields(Fields& f) override { f("speed", speed); }
};
ENGINE_COMPONENT(Spinner);

struct Counter : Component {
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
    void fields(Fields& f) override { f("ticks", ticks); }
};
ENGINE_COMPONENT(Counter);

struct Idle : Component {
    Ref<SceneObject> target;
    std::string label = "idle";
    void fields(Fields& f) override {
        f("target", target);
        f("label", label);
    }
};
ENGINE_COMPONENT(Idle);

}  // namespace bench_scene

static void BM_EmptyFrame(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    for (auto _ : state) rt.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

// 1,000 objects, each with an updating, a fixed-stepping and an idle component.
static void BM_Frame1000Objects(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    for (int i = 0; i < 1000; ++i) {
        auto& o = rt.scene().createObject("O" + std::to_string(i));
        o.addComponent<bench_scene::Spinner>();
        o.addComponent<bench_scene::Counter>();
        o.addComponent<bench_scene::Idle>();
    }
    // One untimed frame, so work done only on the first frame after creation stays out of the
    // result.
    rt.frame(1.0 / 60);
    for (auto _ : state) rt.frame(1.0 / 60);
    // 3000 is 1,000 objects times 3 components. The rate is components per second, and kInvert
    // turns it into time per component: a 60 us frame gives 20 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(3000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);

static void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "scene-bench-templates";
    fs::create_directories(dir);
    nlohmann::json root{{"name", "Crowd"}, {"components", {{{"type", "Spinner"}, {"speed", 45}}}}};
    for (int i = 0; i < 19; ++i)
        root["children"].push_back({{"name", "Fan" + std::to_string(i)},
                                    {"transform", {{"position", {i, 0, 2}}}},
                                    {"components", {{{"type", "Counter"}}, {{"type", "Idle"}, {"target", {{"ref", "."}}}}}}});
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // Runtime reads it.
    std::ofstream(dir / "Crowd.json") << root.dump();
    Runtime rt{RuntimeConfig{}};
    rt.assets().addTemplateDir(dir);
    for (auto _ : state) {
        auto& o = rt.scene().instantiate("Crowd");
        // Destroying the instance is untimed, and each pass starts with a scene that has not
        // grown.
        state.PauseTiming();
        rt.scene().destroyImmediate(o);
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

static void BM_Copy20ObjectTree(benchmark::State& state) {
    Runtime rt{RuntimeConfig{}};
    auto& root = rt.scene().createObject("Crowd");
    root.addComponent<bench_scene::Spinner>();
    for (int i = 0; i < 19; ++i) {
        auto& c = rt.scene().createObject("Fan", &root);
        c.addComponent<bench_scene::Counter>();
        c.addComponent<bench_scene::Idle>().target = &root;
    }
    for (auto _ : state) {
        auto& o = rt.scene().copy(root);
        state.PauseTiming();
        rt.scene().destroyImmediate(o);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy20ObjectTree)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
