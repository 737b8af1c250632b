#include "engine/app/app.h"
#include "engine/app/log.h"
#include "engine/app/window_sdl.h"
#include "engine/audio/audio_device.h"
#include "engine/host/host_desktop.h"
#include "engine/render/renderer_gl33.h"
#include "engine/render/renderer_headless.h"

namespace engine {

namespace {
// The window and its GL renderer; false (with the reason) when no display or no OpenGL 3.3 is there.
bool installWindow(Runtime& runtime, const AppOptions& options, std::string& error) {
    auto window = WindowSdl::open(runtime, options.width, options.height, error);
    if (!window) return false;
    std::unique_ptr<RendererGl33> renderer;
    try {
        renderer = std::make_unique<RendererGl33>(runtime.context(), defaultCacheDir() / "programs.bin");
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Screenshot runs go as fast as they can: the picture of frame N is the same at any speed.
    // Their pictures show the scene at full size, never scaled down for speed.
    if (!options.screenshotFile.empty()) {
        window->setPacing(false);
        renderer->setRenderScale(1.f);
    }
    if (!options.tourDir.empty()) renderer->setRenderScale(1.f);
    window->presentLateWith(*renderer);
    // The renderer goes first so that it is destroyed while the window's GL context still exists.
    runtime.addService(std::move(renderer));
    runtime.addService(std::move(window));
    return true;
}
}  // namespace

// Windowed platform services (window, GL renderer, OpenAL audio, host bridge) are installed here; headless runs
// get their recording forms.
bool installPlatformServices(Runtime& runtime, const AppOptions& options) {
    bool windowed = false;
    if (!options.headless) {
        std::string error;
        windowed = installWindow(runtime, options, error);
        if (!windowed) logLine("window: cannot open a window (" + error + "), running headless");
    }
    if (!windowed) {
        runtime.addService(std::make_unique<RendererHeadless>(runtime.context()));
        runtime.context().options.headless = true;
    }
    // Audio: headless runs get the recording device; windowed runs OpenAL, or the recording device without one.
    AudioDevice::install(runtime, options.headless);
    HostDesktop::install(runtime).setPlatformName(options.host);  // the desktop has no host services
    return true;
}

}  // namespace engine
