// Frame rate of the OpenGL renderer at 1280×720 (run under Xvfb for Mesa's software renderer:
// `xvfb-run -a -s '-screen 0 1280x720x24' build/release/bin/render_bench`). Without a display it says so
// and skips. Each frame is a whole engine frame: update, render and present.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/app/runtime.h"
#include "engine/app/window_sdl.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_gl33.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"

namespace {

using namespace engine;

std::unique_ptr<Runtime> gRuntime;

// Everything a benchmark builds hangs under one root, removed when it ends.
struct BenchScene {
    SceneObject* root;
    BenchScene() : root(&gRuntime->scene().createObject("Bench")) {}
    ~BenchScene() { gRuntime->scene().destroyImmediate(*root); }
    SceneObject& add(const char* name) { return gRuntime->scene().createObject(name, root); }
    void camera() {
        auto& o = add("Camera");
        o.transform().setPosition({0, 6, -16});
        o.transform().setEulerAngles({18, 0, 0});
        o.addComponent<Camera>().setBackgroundColor(Color::fromHex(0x6EC6FF));
    }
};

void runFrames(benchmark::State& state) {
    for (int i = 0; i < 3; ++i) gRuntime->frame(1.0 / 60);  // uploads and first-use work
    for (auto _ : state) gRuntime->frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// One camera clearing the screen, nothing else.
void BM_EmptyClearedFrame(benchmark::State& state) {
    BenchScene s;
    s.camera();
    runFrames(state);
}
BENCHMARK(BM_EmptyClearedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 objects (spheres, boxes, cylinders, cones: about 20,000 triangles), half of them textured, one
// shadow-casting sun; with state.range(0) set, 40 screen images and 10 outlined texts over them.
void BM_StreetFrame(benchmark::State& state) {
    BenchScene s;
    s.camera();
    auto& sun = s.add("Sun");
    sun.transform().setEulerAngles({50, -35, 0});
    auto& light = sun.addComponent<Light>();
    light.setCastShadows(true);
    const struct { BuiltinMesh mesh; int count; } kinds[] = {
        {BuiltinMesh::Sphere, 90}, {BuiltinMesh::Box, 110}, {BuiltinMesh::Cylinder, 60}, {BuiltinMesh::Cone, 40}};
    const char* textures[] = {"showcase_crate", "showcase_wall", "showcase_stripes", ""};
    int n = 0;
    long triangles = 0;
    for (const auto& k : kinds)
        for (int i = 0; i < k.count; ++i, ++n) {
            auto& o = s.add("Thing");
            o.transform().setPosition({float(n % 20) * 1.6f - 15.f, 0.6f + float(n % 3) * 0.4f, float(n / 20) * 2.f});
            o.transform().setEulerAngles({0, float(n * 17 % 360), 0});
            auto& r = o.addComponent<MeshRenderer>();
            r.setBuiltinMesh(k.mesh);
            r.material().color = Color::fromHex(n % 2 ? 0xFFB5A7 : 0x7CB342);
            r.material().texture = textures[n % 4];
            triangles += long(r.drawnMesh()->triangleCount());
        }
    auto& ground = s.add("Ground");
    ground.transform().setLocalScale({6, 1, 6});
    ground.addComponent<MeshRenderer>().setBuiltinMesh(BuiltinMesh::Plane);
    if (state.range(0)) {
        for (int i = 0; i < 40; ++i) {
            auto& o = s.add("Image");
            o.transform().setPosition({0.05f + 0.1f * float(i % 10), 0.1f + 0.2f * float(i / 10), float(i)});
            auto& img = o.addComponent<ScreenImage>();
            img.setTexture(i % 2 ? "showcase_ball" : "showcase_crate");
            img.setPixelInset({-40, -40, 80, 80});
        }
        for (int i = 0; i < 10; ++i) {
            auto& o = s.add("Text");
            o.transform().setPosition({0.1f + 0.08f * float(i), 0.9f, 50.f});
            auto& t = o.addComponent<ScreenText>();
            t.setText("Score " + std::to_string(1000 * i));
            t.setFontSize(28);
            t.setOutline({0, 0, 0, 1}, 2);
        }
    }
    runFrames(state);
    state.counters["triangles"] = double(triangles);
    if (auto* r = Renderer::find(gRuntime->context())) state.counters["drawCalls"] = r->stats().drawCalls;
}
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(1)->ArgName("overlay")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gRuntime = std::make_unique<Runtime>(RuntimeConfig{});
    std::string error;
    auto window = WindowSdl::open(*gRuntime, 1280, 720, error);
    if (!window) {
        std::printf("render_bench: skipped, no display (%s); run it under xvfb-run\n", error.c_str());
        gRuntime.reset();
        return 0;
    }
    window->setPacing(false);
    window->setVsync(false);
    gRuntime->addService(std::make_unique<RendererGl33>(gRuntime->context()));
    gRuntime->addService(std::move(window));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gRuntime.reset();
    return 0;
}
