#pragma once
// The running engine without a window: owns the context (clock, random, store, input, assets, services) and
// the current scene, and runs one simulation frame at a time in the fixed order:
//   1 input and platform messages due by the frame   2 fixed steps (fixedUpdate, physics, contacts, fixed-step
//   routines)   3 update, routines, delayed calls   4 animations   5 lateUpdate, end-of-frame routines, pending
//   destroys, store commit, scene change.
// Drawing is apart (render): the frame loop (frame_loop.h) decides how many simulation frames a display frame
// runs, so the game is the same at any frame rate.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/data_paths.h"
#include "engine/app/run_report.h"
#include "engine/assets/asset_library.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"

namespace engine {

struct RuntimeConfig {
    std::uint64_t seed = 1;
    /// Empty: an in-memory store (nothing persists).
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir = buildTreeDataPaths().assets;
    std::filesystem::path contentDir = buildTreeDataPaths().content;
    LaunchOptions options;
    int screenWidth = 1280;
    int screenHeight = 720;
    /// Display frames a second at most (0: no cap); the game itself is the same at any rate.
    int frameRateCap = 0;
};

class Runtime {
public:
    /// Opens the store (throws StoreError when the data directory cannot be used).
    explicit Runtime(RuntimeConfig config);
    ~Runtime();

    EngineContext& context() { return context_; }
    Scene& scene() { return *scene_; }
    Input& input() { return input_; }
    Store& store() { return *store_; }
    AssetLibrary& assets() { return assets_; }
    RunReport& report() { return report_; }
    const RuntimeConfig& config() const { return config_; }

    void addService(std::unique_ptr<Service> service);
    /// Replaces the scene now (the old one's objects get their destroy hooks). Throws LoadError.
    void loadScene(const std::string& name);
    /// Replaces the scene at the end of this frame.
    void requestSceneLoad(const std::string& name) { pendingScene_ = name; }
    /// Collects the platform's events (once per display frame, before its simulation frames).
    void pollEvents();
    /// Runs one simulation frame of `seconds` of game time (the frame loop always gives kSimulationFrame).
    /// Input stamped later than `inputDueBy` (seconds on the frame loop's clock) waits for a later frame.
    void simulate(double seconds = kSimulationFrame, double inputDueBy = Input::kDueNow);
    /// Draws and presents the scene once, `interpolation` (0..1) of the way from the previous simulation
    /// frame's poses to the last one's.
    void render(float interpolation = 1.f);
    /// One display frame that runs one simulation frame of `seconds`: poll, simulate, render (tests).
    void frame(double seconds = kSimulationFrame);

    /// The app lost (true) or regained (false) focus: components hear it and the store commits.
    void applicationPause(bool paused);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Delivers onApplicationQuit and commits the store (once).
    void shutdown();

private:
    void closeScene();

    RuntimeConfig config_;
    EngineContext context_;
    std::unique_ptr<Store> store_;
    Input input_;
    AssetLibrary assets_;
    RunReport report_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
