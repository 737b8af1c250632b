#pragma once
// The main of a benchmark program that draws: a 1280x720 window on the program's runtime (without a display the
// program says so and passes: run it under xvfb-run), unpaced and without vsync so frames are timed as drawn, the
// GL renderer, then the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/runtime.h"
#include "engine/app/window_sdl.h"
#include "engine/render/renderer_gl33.h"

inline int runWindowedBenchmarks(int argc, char** argv, const char* program, std::unique_ptr<engine::Runtime>& runtime,
                                 engine::WindowSdl** window = nullptr) {
    benchmark::Initialize(&argc, argv);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeConfig{});
    std::string error;
    auto opened = engine::WindowSdl::open(*runtime, 1280, 720, error);
    if (!opened) {
        std::printf("%s: skipped, no display (%s); run it under xvfb-run\n", program, error.c_str());
        runtime.reset();
        return 0;
    }
    opened->setPacing(false);
    opened->setVsync(false);
    runtime->context().screen.vsync = false;
    auto renderer = std::make_unique<engine::RendererGl33>(runtime->context());
    opened->presentLateWith(*renderer);  // as the game's window presents
    runtime->addService(std::move(renderer));
    if (window) *window = opened.get();
    runtime->addService(std::move(opened));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    runtime.reset();
    return 0;
}
