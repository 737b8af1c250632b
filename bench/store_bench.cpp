// Cost of the store's end-of-frame commit on a real file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/store.h"

namespace {

namespace fs = std::filesystem;

// A store in its own temp folder, removed when the benchmark ends.
struct TempStore {
    fs::path dir = fs::temp_directory_path() / ("store_bench_" + std::to_string(getpid()));
    std::unique_ptr<engine::Store> store;
    TempStore() {
        fs::remove_all(dir);
        store = engine::Store::open(dir);
    }
    ~TempStore() {
        store.reset();
        fs::remove_all(dir);
    }
};

// A frame that changes 10 keys (ints, floats and strings) and commits them.
void BM_StoreFrameTenWrites(benchmark::State& state) {
    TempStore t;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int k = 0; k < 4; ++k) t.store->setInt("int" + std::to_string(k), frame + k);
        for (int k = 0; k < 3; ++k) t.store->setFloat("float" + std::to_string(k), frame * 0.5f + k);
        for (int k = 0; k < 3; ++k) t.store->setString("string" + std::to_string(k), std::to_string(frame));
        t.store->save();
    }
    state.counters["commits"] = static_cast<double>(t.store->commits());
}
BENCHMARK(BM_StoreFrameTenWrites);

// A frame that writes nothing: the end-of-frame save must cost next to nothing.
void BM_StoreFrameNoWrites(benchmark::State& state) {
    TempStore t;
    t.store->setInt("TotalCoin", 200);
    t.store->save();
    for (auto _ : state) t.store->save();
    state.counters["commits"] = static_cast<double>(t.store->commits());
}
BENCHMARK(BM_StoreFrameNoWrites);

}  // namespace

BENCHMARK_MAIN();
