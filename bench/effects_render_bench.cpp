// Frame cost of live effects at 1280×720 with the OpenGL renderer (run under Xvfb for Mesa's software
// renderer: `xvfb-run -a -s '-screen 0 1280x720x24' build/release/bin/effects_render_bench`). Without a
// display it says so and skips. state.range(0) effects are kept alive at once (a new one replaces each that
// removes itself): bomb blasts with their shattering shell and swirl, confetti, star bursts and coin fly-ins.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/windowed_bench_main.h"
#include "engine/app/runtime.h"
#include "engine/app/window_sdl.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_gl33.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/audio/sound_manager.h"

namespace {

using namespace engine;

std::unique_ptr<Runtime> gRuntime;

struct Effect {
    const char* name;
    bool screenSpace;
};
// Bombs are the heaviest and the most common in play; the screen effects come with round ends.
const Effect kMix[] = {{"BombExplosion", false}, {"SwirlFx", false},   {"BombExplosion", false},
                       {"ConfettiBurst", true},  {"StarBurst", true},  {"BombExplosion", false},
                       {"CoinFlyIn", true},      {"ShatterFx", false}, {"BombExplosion", false},
                       {"ConfettiBurst", true}};

SceneObject& spawn(int i) {
    const Effect& e = kMix[i % std::size(kMix)];
    const float x = float(i % 5) * 3.f - 6.f, y = 1.f + float(i / 5 % 4) * 1.5f;
    const Vec3 at = e.screenSpace ? Vec3{0.1f + 0.08f * float(i % 10), 0.2f + 0.15f * float(i / 10 % 4), 20.f}
                                  : Vec3{x, y, 10.f};
    return gRuntime->scene().instantiate(e.name, at, Quat{1, 0, 0, 0});
}

void BM_LiveEffectsFrame(benchmark::State& state) {
    Scene& scene = gRuntime->scene();
    auto& cam = scene.createObject("Camera");
    cam.transform().setPosition({0, 3, -8});
    cam.transform().setEulerAngles({8, 0, 0});
    cam.addComponent<Camera>().setBackgroundColor(Color::fromHex(0x6EC6FF));
    auto& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    sun.addComponent<Light>();
    auto& ground = scene.createObject("Ground");
    ground.transform().setLocalScale({6, 1, 6});
    auto& g = ground.addComponent<MeshRenderer>();
    g.setBuiltinMesh(BuiltinMesh::Plane);
    g.material().color = Color::fromHex(0xF4D58D);
    game::SoundManager::Instance(scene);

    const int live = static_cast<int>(state.range(0));
    std::vector<Ref<SceneObject>> effects(live);
    int spawned = 0;
    auto keepAlive = [&] {
        for (auto& e : effects)
            if (!e || e->destroyRequested()) e = &spawn(spawned++);
    };
    keepAlive();
    for (int i = 0; i < 3; ++i) gRuntime->frame(1.0 / 60);  // uploads and first-use work
    for (auto _ : state) {
        keepAlive();
        gRuntime->frame(1.0 / 60);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = double(scene.objectCount());
    if (auto* r = Renderer::find(gRuntime->context())) state.counters["drawCalls"] = r->stats().drawCalls;
    for (auto& e : effects)
        if (e) scene.destroyImmediate(*e);
    scene.destroyImmediate(cam);
    scene.destroyImmediate(sun);
    scene.destroyImmediate(ground);
    for (int i = 0; i < 600; ++i) gRuntime->frame(1.0 / 60);  // what the effects made goes too
}
BENCHMARK(BM_LiveEffectsFrame)->Arg(0)->Arg(20)->ArgName("effects")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runWindowedBenchmarks(argc, argv, "effects_render_bench", gRuntime); }
