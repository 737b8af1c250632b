// Cost of the animation phase: 100 figures each sampling a 10-track looping clip every frame (and the same
// figures while every one of them cross-fades between two clips).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/app/runtime.h"

namespace {

using nlohmann::json;

// Ten tracks with five keys each: the body's position and rotation, four limbs turning smoothly, a head
// nodding, a tail scaling, and the body's and head's colours.
std::shared_ptr<const engine::AnimationClip> makeClip(const std::string& name, float phase) {
    json tracks = json::array();
    auto keys = [phase](auto value) {
        json k = json::array();
        for (int i = 0; i < 5; ++i) k.push_back({{"time", i * 0.5}, {"value", value(i + phase)}});
        return k;
    };
    auto vec = [](float x, float y, float z) { return json::array({x, y, z}); };
    tracks.push_back({{"path", ""}, {"property", "position"}, {"keys", keys([&](float i) { return vec(0, 0.1f * i, 0); })}});
    tracks.push_back({{"path", ""}, {"property", "rotation"}, {"keys", keys([&](float i) { return vec(0, 10 * i, 0); })}});
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"})
        tracks.push_back({{"path", limb}, {"property", "rotation"}, {"interpolation", "smooth"},
                          {"keys", keys([&](float i) { return vec(20 * i, 0, 5 * i); })}});
    tracks.push_back({{"path", "Head"}, {"property", "rotation"}, {"keys", keys([&](float i) { return vec(5 * i, 0, 0); })}});
    tracks.push_back({{"path", "Tail"}, {"property", "scale"}, {"interpolation", "smooth"},
                      {"keys", keys([&](float i) { return vec(1, 1 + 0.1f * i, 1); })}});
    tracks.push_back({{"path", ""}, {"property", "color"}, {"keys", keys([&](float i) { return json::array({0.1f * i, 0.5, 0.5, 1}); })}});
    tracks.push_back({{"path", "Head"}, {"property", "color"}, {"keys", keys([&](float i) { return json::array({0.5, 0.1f * i, 0.5, 1}); })}});
    const json data = {{"length", 2.0}, {"wrap", "Loop"}, {"tracks", tracks}};
    return engine::AnimationClip::fromJson(data, name, name + ".json");
}

struct Crowd {
    engine::Runtime rt{engine::RuntimeConfig{}};
    std::vector<engine::Animation*> figures;
    explicit Crowd(int count) {
        auto walk = makeClip("Walk", 0.f), run = makeClip("Run", 0.3f);
        for (int n = 0; n < count; ++n) {
            auto& o = rt.scene().createObject("Figure" + std::to_string(n));
            for (const char* part : {"ArmL", "ArmR", "LegL", "LegR", "Head", "Tail"}) rt.scene().createObject(part, &o);
            auto& a = o.addComponent<engine::Animation>();
            a.addClip(walk);
            a.addClip(run);
            a.play("Walk");
            a.state("Walk")->setTime(0.01f * n);
            figures.push_back(&a);
        }
        rt.frame(1.0 / 60);
    }
};

void BM_Animation100Figures10Tracks(benchmark::State& state) {
    Crowd crowd(100);
    for (auto _ : state) crowd.rt.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 100 * 10);
}
BENCHMARK(BM_Animation100Figures10Tracks);

void BM_Animation100FiguresCrossFading(benchmark::State& state) {
    Crowd crowd(100);
    bool toRun = true;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {  // a new one-second cross-fade every second: always two clips blending
            for (auto* a : crowd.figures) a->crossFade(toRun ? "Run" : "Walk", 1.f);
            toRun = !toRun;
        }
        crowd.rt.frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 100 * 20);
}
BENCHMARK(BM_Animation100FiguresCrossFading);

}  // namespace

BENCHMARK_MAIN();
