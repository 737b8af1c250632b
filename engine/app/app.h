#pragma once
// The street-cricket program: parses the command line, opens the window (or runs headless), runs frames until
// a limit or quit, and writes the run report.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/runtime.h"

namespace engine {

struct AppOptions {
    bool headless = false;
    long frames = 0;      // 0: no limit
    int maxRounds = 0;    // 0: no limit; otherwise stop once this many rounds are in the report
    double seconds = 0;   // 0: no limit (game time)
    std::uint64_t seed = 1;
    std::string dataDir;  // empty: the platform's user data directory
    std::string inputFile;
    std::string reportFile;
    std::string scene;  // empty: "loading" (then the game), or "game" straight away for --level / --time-mode
    std::string screenshotFile;
    long atFrame = 0;
    bool autoplay = false;
    int level = 0;
    bool timeMode = false;
    std::string screen;
    int width = 1280;
    int height = 720;
    int fps = 0;  // 0: the display's own pace
    std::string tourDir;
    std::string host = "desktop";  // the host platform the request hub speaks to: "desktop" or "winrt"
};

/// The player's data directory when --data-dir is not given.
std::filesystem::path defaultDataDir();
/// Where the game keeps what it can make again (the linked shader programs): $XDG_CACHE_HOME/street-cricket,
/// else ~/.cache/street-cricket.
std::filesystem::path defaultCacheDir();

/// Parses the command line; returns false (having printed a one-line reason) on a bad option.
bool parseAppOptions(int argc, char** argv, AppOptions& out, int& exitCode);

/// Installs the window, renderer, audio and host services for a run (headless: their recording forms).
/// Returns false when the run cannot go on.
bool installPlatformServices(Runtime& runtime, const AppOptions& options);

/// Runs the whole program; the exit status is non-zero on a load error or a bad option.
int runApp(int argc, char** argv);

}  // namespace engine
