#pragma once
// Everything the running engine offers the scene's components: clock, random, store, input, screen, assets,
// platform services, launch options and the run report. Owned by the Runtime.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/random.h"
#include "engine/time/time.h"

namespace engine {

class Store;
class Input;
class AssetLibrary;
class RunReport;
class Runtime;
class Scene;

/// A platform service (window, renderer, audio device, host bridge). Each has a headless form.
/// A display frame polls, runs the simulation frames that real time has made due (each: beginFrame ... endFrame),
/// then renders and presents once.
class Service {
public:
    virtual ~Service() = default;
    /// Once per display frame, before its simulation frames: collect the platform's events (time-stamped).
    virtual void pollEvents() {}
    /// Simulation frame phase 1: deliver what is due (host messages, finished requests); `scene` is about to run.
    virtual void beginFrame(Scene&) {}
    /// After each simulation frame.
    virtual void endFrame() {}
    /// Once per display frame: draw the scene `interpolation` (0..1) of the way from the previous simulation
    /// frame's poses to the last one's (the headless renderer keeps its state but draws nothing).
    virtual void render(Scene&, float /*interpolation*/) {}
    /// After render: show the picture (and pace the display).
    virtual void present() {}
};

/// Screen size in pixels and density; kept current by the window (headless: the configured size).
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
    bool sleepAllowed = true;
    int targetFrameRate = 60;
    /// A cap on display frames a second set at launch (--fps; 0: none), above whatever targetFrameRate asks.
    int frameRateCap = 0;
};

/// Options the game reads (from the command line).
struct LaunchOptions {
    bool headless = true;
    bool autoplay = false;
    int level = 0;  // 0: not given
    bool timeMode = false;
    std::string scene;
    /// --screen: a screen of the main slot (or a slot template) to open at start instead of the menu (development).
    std::string screen;
    /// --tour: where the look check's pictures of every screen go (empty: no tour).
    std::string tourDir;
};

struct EngineContext {
    Time time;
    Random random;
    Screen screen;
    LaunchOptions options;
    Store* store = nullptr;
    Input* input = nullptr;
    AssetLibrary* assets = nullptr;
    RunReport* report = nullptr;
    Runtime* runtime = nullptr;
    std::vector<std::unique_ptr<Service>> services;

    /// The first service of type T, or nullptr.
    template <class T>
    T* service() const {
        for (auto& s : services)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
};

}  // namespace engine
