// Frame rate of the OpenGL renderer (run under Xvfb for Mesa's software renderer, LP_NUM_THREADS=4:
// `xvfb-run -a -s '-screen 0 2340x1080x24' build/release/bin/render_bench`; `make bench` does). Without a
// display it says so and skips. Each frame is a whole engine frame: update, render and present. The floor is
// the empty cleared frame at the same size, measured first; every other figure reports `x_empty`, its ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <ctime>

#include "bench/bench_floor.h"
#include "engine/app/app.h"
#include "engine/app/log.h"
#include "bench/windowed_bench_main.h"
#include "engine/app/runtime.h"
#include "engine/app/window_sdl.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_gl33.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "game/core/event_manager.h"

namespace {

using namespace engine;

std::unique_ptr<Runtime> gRuntime;
WindowSdl* gWindow = nullptr;  // gRuntime's, made current again after a benchmark's own window is gone
std::string emptyFrameAt(int w, int h) { return "empty cleared frame " + std::to_string(w) + "x" + std::to_string(h); }

void reportAgainstFloor(benchmark::State& state, int w, int h, double seconds) {
    bench::reportAgainstFloor(state, emptyFrameAt(w, h), seconds, "x_empty");
}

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

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The work of all threads (the rasteriser's too) a frame: steadier than the wall time on a loaded machine.
void reportCpu(benchmark::State& state, double cpuStart) {
    state.counters["cpu_ms"] = (processCpuSeconds() - cpuStart) * 1000.0 / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// Runs the benchmark's frames (after `warm` frames for uploads and first-use work) and returns their wall time.
double runFrames(benchmark::State& state, Runtime& rt, int warm = 3) {
    for (int i = 0; i < warm; ++i) rt.frame(1.0 / 60);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) rt.frame(1.0 / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    reportCpu(state, cpuStart);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    return seconds;
}

// A window of its own at the size asked, for the benchmarks that are not at the shared 1280×720.
std::unique_ptr<Runtime> windowedRuntime(int w, int h, RuntimeConfig cfg = {}) {
    cfg.screenWidth = w;
    cfg.screenHeight = h;
    auto rt = std::make_unique<Runtime>(cfg);
    AppOptions app;
    app.headless = false;
    app.width = w;
    app.height = h;
    installPlatformServices(*rt, app);
    if (auto* window = rt->context().service<WindowSdl>()) {
        window->setPacing(false);
        window->setVsync(false);
    }
    return rt;
}

// One camera clearing the screen, nothing else: the floor.
void BM_EmptyClearedFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    double seconds = 0;
    if (w == 1280 && h == 720) {
        BenchScene s;
        s.camera();
        seconds = runFrames(state, *gRuntime);
    } else {
        auto rt = windowedRuntime(w, h);
        auto& cam = rt->scene().createObject("Camera");
        cam.addComponent<Camera>().setBackgroundColor(Color::fromHex(0x6EC6FF));
        seconds = runFrames(state, *rt);
        rt.reset();
        gWindow->makeCurrent();
    }
    bench::recordFloor(state, emptyFrameAt(w, h), seconds);
}
BENCHMARK(BM_EmptyClearedFrame)->Args({1280, 720})->Args({2340, 1080})->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The game as a player sees it: level 1 on the South Africa street, autoplayed, in a window of the size asked,
// with the 3D scene at full size (scale 100) or at the size the renderer picks from the frame time (scale 0).
void BM_MatchWindowFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    LogCapture log{false};
    game::EventManager::clearAll();
    RuntimeConfig cfg;
    cfg.seed = 7;
    cfg.options.headless = false;
    cfg.options.autoplay = true;
    cfg.options.level = 1;
    cfg.options.scene = "game";
    auto rt = windowedRuntime(w, h, cfg);
    auto* renderer = dynamic_cast<RendererGl33*>(Renderer::find(rt->context()));
    if (!renderer) {
        state.SkipWithError("no GL renderer");
        return;
    }
    renderer->setRenderScale(float(state.range(2)) / 100.f);
    rt->loadScene("game");
    const double seconds = runFrames(state, *rt, 400);  // into the running round, the street uploaded
    state.counters["scale"] = renderer->renderScale();
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = double(renderer->stats().triangles);
    reportAgainstFloor(state, w, h, seconds);
    rt.reset();
    gWindow->makeCurrent();
    game::EventManager::clearAll();
}
BENCHMARK(BM_MatchWindowFrame)
    ->Args({1280, 720, 100})->Args({1280, 720, 0})->Args({2340, 1080, 100})->Args({2340, 1080, 0})
    ->ArgNames({"w", "h", "scale"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

// The in-play HUD of level 1 as a player sees it (the pictures, places and sizes of the South Africa HUD with
// the objective pop-up open, laid out for 720 pixels of height and scaled to the window's), over a camera that
// only clears: what the overlay alone costs beside the empty cleared frame at the same size.
void buildHud(Scene& scene, SceneObject* root, float screenW, float screenH) {
    const float k = screenH / 720.f;
    const struct { const char* texture; float x, y, w, h; } images[] = {
        {"gui_hud_pill", 522, 606, 236, 84},           {"gui_hud_badge", 771, 609, 79, 79},
        {"gui_hud_pill_small", 885, 617, 183, 63},     {"gui_hud_pill_wide", 352, 545, 576, 55},
        {"gui_button_round", 186, 606, 84, 89},        {"gui_icon_ball", 904, 624, 47, 47},
        {"gui_button_round_disabled", 1010, 154, 84, 89}, {"gui_button_round_disabled", 1010, 50, 84, 89},
        {"gui_icon_pause", 202, 624, 52, 52},          {"gui_icon_bomb", 1026, 173, 52, 52},
        {"gui_icon_splitter", 1026, 68, 52, 52},       {"gui_panel_popup", 339, 52, 602, 170},
    };
    const struct { const char* text; float x, y, px; bool outlined; } texts[] = {
        {"SCORE", 640, 672, 18, true},  {"400", 640, 636, 39, true},  {"X1", 811, 648, 29, true},
        {"BALLS", 1000, 664, 17, true}, {"3", 1000, 634, 31, true},   {"Score 1,000 points", 640, 572, 22, true},
        {"Score 1,000 points", 640, 178, 26, false}, {"Progress  :  40%", 590, 123, 24, false},
        {"X1", 840, 122, 34, true},
    };
    const float dx = (screenW - 1280.f * k) / 2.f;  // the HUD keeps its arrangement, centred on a wider screen
    float depth = 0;
    for (const auto& i : images) {
        auto& o = scene.createObject("HudImage", root);
        o.transform().setPosition({(dx + i.x * k) / screenW, i.y * k / screenH, depth++});
        auto& img = o.addComponent<ScreenImage>();
        img.setTexture(i.texture);
        img.setPixelInset({0, 0, i.w * k, i.h * k});
    }
    for (const auto& t : texts) {
        auto& o = scene.createObject("HudText", root);
        o.transform().setPosition({(dx + t.x * k) / screenW, t.y * k / screenH, depth++});
        auto& text = o.addComponent<ScreenText>();
        text.setText(t.text);
        text.setFontSize(t.px * k);
        text.setAnchorPoint(TextAnchor::MiddleCenter);
        if (t.outlined) text.setOutline(Color::fromHex(0x3E2723), 2.f * k);
        else text.setColor(Color::fromHex(0x6D4C41));
    }
}

void BM_OverlayFrame(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    std::unique_ptr<Runtime> own;
    if (w != 1280 || h != 720) own = windowedRuntime(w, h);
    Runtime& rt = own ? *own : *gRuntime;
    {
        auto& root = rt.scene().createObject("Bench");
        auto& cam = rt.scene().createObject("Camera", &root);
        cam.addComponent<Camera>().setBackgroundColor(Color::fromHex(0x6EC6FF));
        buildHud(rt.scene(), &root, float(w), float(h));
        const double seconds = runFrames(state, rt);
        if (auto* r = Renderer::find(rt.context())) {
            state.counters["drawCalls"] = r->stats().drawCalls;
            state.counters["quads"] = r->stats().overlayQuads;
        }
        reportAgainstFloor(state, w, h, seconds);
        rt.scene().destroyImmediate(root);
    }
    if (own) {
        own.reset();
        gWindow->makeCurrent();
    }
}
BENCHMARK(BM_OverlayFrame)->Args({1280, 720})->Args({2340, 1080})->ArgNames({"w", "h"})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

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
    const double seconds = runFrames(state, *gRuntime);
    reportAgainstFloor(state, 1280, 720, seconds);
    state.counters["triangles"] = double(triangles);
    if (auto* r = Renderer::find(gRuntime->context())) state.counters["drawCalls"] = r->stats().drawCalls;
}
BENCHMARK(BM_StreetFrame)->Arg(0)->Arg(1)->ArgName("overlay")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return runWindowedBenchmarks(argc, argv, "render_bench", gRuntime, &gWindow); }
