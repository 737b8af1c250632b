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
class Service {
public:
    virtual ~Service() = default;
    /// Frame phase 1: poll platform events.
    virtual void beginFrame() {}
    /// Frame phase 6: draw the scene (the headless renderer keeps its state but draws nothing).
    virtual void render(Scene&) {}
    /// After the frame.
    virtual void endFrame() {}
};

/// Screen size in pixels and density; kept current by the window (headless: the configured size).
struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 96.f;
    bool sleepAllowed = true;
    int targetFrameRate = 60;
};

/// Options the game reads (from the command line).
struct LaunchOptions {
    bool headless = true;
    bool autoplay = false;
    int level = 0;  // 0: not given
    bool timeMode = false;
    std::string scene;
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
