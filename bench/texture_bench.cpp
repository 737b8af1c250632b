// Cost of getting a built picture ready for upload: decoding the PNG (the floor) and making its mipmap levels
// on the CPU, for the largest picture drawn in the street with mipmap levels (the hotel's front, 512x400; the big
// screen panels are nine-slice pictures now, a few kilobytes each). The levels cost a fraction of the decode,
// far less than a software rasteriser's mipmap generation at start-up.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_floor.h"
#include "engine/render/image.h"

namespace {

const char* const kPicture = STREET_CONTENT_DIR "/textures/sa_hotel_front.png";

void BM_DecodePng(benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Image image;
    for (auto _ : state) {
        if (!engine::loadImage(kPicture, image)) {
            state.SkipWithError("the built content is missing (make build)");
            return;
        }
        benchmark::DoNotOptimize(image.pixels.data());
    }
    bench::recordFloor(state, "decode", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_MipmapLevels(benchmark::State& state) {
    engine::Image image;
    if (!engine::loadImage(kPicture, image)) {
        state.SkipWithError("the built content is missing (make build)");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Image level = engine::halfSize(image);
        while (level.width > 1 || level.height > 1) level = engine::halfSize(level);
        benchmark::DoNotOptimize(level.pixels.data());
    }
    bench::reportAgainstFloor(state, "decode", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                              "x_decode");
}
BENCHMARK(BM_MipmapLevels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
