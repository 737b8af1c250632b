/*
 * Takes the game from the command line to its exit code. parseAppOptions() fills the options or
 * ends the launch; runApp() copies them into a RuntimeConfig, builds the Runtime and gives
 * driveFrames() two lambdas, one that runs a display frame and tells whether to go on, and one
 * that shuts down and writes the report. These lambdas and limitReached share runApp's locals by
 * reference, which is how the reason for the end reaches the report. Once the Runtime exists,
 * failures are kept in `error` instead of returned at once, so that shutdown still takes place.
 */
#include "engine/app/app.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/app/data_paths.h"
#include "engine/app/frame_driver.h"
#include "engine/app/frame_loop.h"
#include "engine/app/log.h"
#include "engine/app/process_clock.h"
#include "engine/render/renderer.h"
#include "engine/storage/store.h"

namespace engine {

std::filesystem::path defaultDataDir() {
    // SDL allocates the string, so it is copied into a path and then released with SDL_free. A
    // null result leads to the fallback under HOME, or under the working directory without HOME.
    if (char* p = SDL_GetPrefPath("", "street-cricket")) {
        std::filesystem::path out(p);
        SDL_free(p);
        return out;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/street-cricket";
}

std::filesystem::path defaultCacheDir() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // An empty variable counts as unset; otherwise the result would be a relative path.
    if (cache && *cache) return std::filesystem::path(cache) / "street-cricket";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".cache/street-cricket";
}

// False means the program should end now with `exitCode`: CLI11's own code after --help, or 2 for
// a bad option or an unusable output path.
bool parseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
    CLI::App cli{"Street Cricket: swipe to bat, smash the street."};
    cli.add_flag("--headless", o.headless, "run without a window or sound device");
    cli.add_option("--frames", o.frames, "stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seconds", o.seconds, "stop after S seconds of game time")
        ->check(CLI::NonNegativeNumber)
        ->check(CLI::Validator([](std::string& v) { return std::isfinite(std::stod(v)) ? "" : "not a finite number: " + v; },
                               "FINITE"));
    cli.add_option("--max-rounds", o.maxRounds, "stop after N finished rounds (the level bot)")->check(CLI::NonNegativeNumber);
    // Read as text so that the digits can be checked strictly below; when it stays empty, o.seed
    // keeps its default.
    std::string seed;
    cli.add_option("--seed", seed, "seed of the game's random generator (a whole number 0 .. 2^64-1)");
    cli.add_option("--data-dir", o.dataDir, "where the player's progress is stored");
    cli.add_option("--input", o.inputFile, "scripted touches and keys (JSON)")->check(CLI::ExistingFile);
    cli.add_option("--report", o.reportFile, "write a JSON run report to FILE");
    cli.add_option("--scene", o.scene, "the scene to start in (default: the loading scene, or the game for --level and --time-mode)");
    cli.add_option("--screenshot", o.screenshotFile, "write a PNG of frame --at-frame and exit");
    cli.add_option("--at-frame", o.atFrame, "frame of the screenshot")->check(CLI::NonNegativeNumber);
    cli.add_flag("--autoplay", o.autoplay, "the level bot plays");
    cli.add_option("--tour", o.tourDir, "the look check: the autoplay visits every screen and a picture of each "
                                        "is written to DIR (needs a window)");
    cli.add_option("--level", o.level, "start level N directly")->check(CLI::Range(1, 90));
    cli.add_flag("--time-mode", o.timeMode, "play the time mode");
    cli.add_option("--screen", o.screen, "open this screen of the main slot, or this screen slot, at start (development)");
    cli.add_option("--width", o.width, "window width")->check(CLI::Range(64, 8192));
    cli.add_option("--height", o.height, "window height")->check(CLI::Range(64, 8192));
    cli.add_option("--fps", o.fps, "display frames a second: a window paces itself to N (to try a slow device); "
                                   "a headless run simulates such a display")->check(CLI::Range(1, 1000));
    cli.add_option("--host", o.host, "the host platform of the request hub: desktop (no host services) or winrt "
                                     "(the Windows store build's request events, answered as on the desktop)")
        ->check(CLI::IsMember({"desktop", "winrt"}));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a kind of ParseError, so its handler has to come first or --help
        // would be reported as a mistake.
        exitCode = cli.exit(e);
        return false;
    } catch (const CLI::ParseError& e) {
        std::cerr << "street-cricket: " << e.what() << " (see --help)\n";
        exitCode = 2;
        return false;
    }
    if (!seed.empty()) {
        // Whole digits only: a sign or an overflow would quietly wrap into another seed.
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), o.seed);
        // Both tests are needed: "12x" parses as 12 but stops before the end, while
        // 18446744073709551616 consists of digits only and sets `ec`.
        if (ec != std::errc() || end != seed.data() + seed.size()) {
            std::cerr << "street-cricket: --seed: expected a whole number from 0 to 18446744073709551615, not \""
                      << seed << "\" (see --help)\n";
            exitCode = 2;
            return false;
        }
    }
    // A player's launch goes through the loading scene; a level or a time game asked for opens play directly.
    if (o.scene.empty()) o.scene = (o.level > 0 || o.timeMode) ? "game" : "loading";
    if (!o.tourDir.empty()) {
        // A tour is driven by the autoplay, so it is switched on even without its flag.
        o.autoplay = true;
        std::error_code ec;
        std::filesystem::create_directories(o.tourDir, ec);
        // A directory that already exists leaves `ec` clear and is used as it is.
        if (ec) {
            std::cerr << "street-cricket: --tour: cannot make " << o.tourDir << ": " << ec.message() << "\n";
            exitCode = 2;
            return false;
        }
    }
    // Opening the file for this test also creates it, or empties one left by an earlier run.
    if (!o.reportFile.empty() && !std::ofstream(o.reportFile)) {
        // Found out now, not after a long run whose report would be lost.
        std::cerr << "street-cricket: --report: cannot write " << o.reportFile << "\n";
        exitCode = 2;
        return false;
    }
    return true;
}

namespace {
/// False (with a message) when the report cannot be written.
bool writeReport(const AppOptions& o, const RunReport& report, long frames, double seconds, const LogCapture& log,
                 const std::string& exit, const std::string& error, double wallSeconds) {
    // Without --report there is nothing that can fail, so the exit code is not affected.
    if (o.reportFile.empty()) return true;
    auto j = report.toJson(frames, seconds, exit, error, log.lines());
    j["wall_seconds"] = wallSeconds;
    std::ofstream out(o.reportFile);
    out << RunReport::dump(j) << "\n";
    // Closing flushes the buffer, so the check below also catches a failure of the last write,
    // such as a full disk.
    out.close();
    if (!out) {
        std::cerr << "street-cricket: cannot write the report " << o.reportFile << "\n";
        return false;
    }
    return true;
}
}  // namespace

int runApp(int argc, char** argv) {
    AppOptions o;
    int code = 0;
    if (!parseAppOptions(argc, argv, o, code)) return code;
    // Declared before the runtime, so it is destroyed after it and is there from start-up for the
    // report's log lines.
    LogCapture log(true);
    const auto wallStart = std::chrono::steady_clock::now();
    auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };

    RuntimeConfig cfg;
    const DataPaths data = locateDataPaths();
    cfg.assetsDir = data.assets;
    cfg.contentDir = data.content;
    cfg.seed = o.seed;
    cfg.dataDir = o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir);
    cfg.options.headless = o.headless;
    cfg.options.autoplay = o.autoplay;
    cfg.options.level = o.level;
    cfg.options.timeMode = o.timeMode;
    cfg.options.screen = o.screen;
    cfg.options.scene = o.scene;
    cfg.options.tourDir = o.tourDir;
    cfg.screenWidth = o.width;
    cfg.screenHeight = o.height;
    cfg.frameRateCap = o.fps;

    // Declared outside the try block because the lambdas below use it for the rest of the run.
    std::unique_ptr<Runtime> rt;
    try {
        rt = std::make_unique<Runtime>(cfg);
    } catch (const std::exception& e) {
        std::cerr << "street-cricket: " << e.what() << "\n";
        // There is no runtime to ask, so an empty report with 0 frames carries the message. Its
        // result is not needed, as the code is 1 either way.
        writeReport(o, RunReport{}, 0, 0.0, log, "error", e.what(), wall());
        return 1;
    }
    std::string exit = "quit", error;
    // --screenshot: the picture of frame --at-frame (counted from 1), then the run ends.
    const bool screenshot = !o.screenshotFile.empty();
    // An --at-frame of 0 means the first frame.
    const long shotFrame = o.atFrame > 0 ? o.atFrame : 1;
    bool shotWritten = false;
    // A window plays in real time; a headless, screenshot or tour run steps one simulation frame per display
    // frame (as fast as it can), or simulates a display of --fps frames a second. Either way the game is the
    // same.
    bool realTime = false;
    double displayPeriod = kSimulationFrame;
    std::unique_ptr<FrameLoop> loop;
    double clock = 0;
    // `stop` is set by every limit that ends the run, `quitting` only by a quit request or the
    // round limit. frame() uses the second so that it does not treat such an end as a missing
    // screenshot.
    bool stop = false, quitting = false;
    bool shotAsked = false;
    bool firstFrameSeen = false;
    auto limitReached = [&] {
        // True ends the stepping within the current display frame; the run itself ends only if
        // `stop` was set as well. The count starts from 1, so --frames 3 is reached when
        // frameCount() is 2.
        const long frames = rt->context().time.frameCount() + 1;
        // The picture is of frame --at-frame: the display frame stops stepping there and draws it, however
        // many simulation frames a (simulated slow) display frame would otherwise run.
        if (screenshot && !shotAsked && frames >= shotFrame) {
            // Set before the request so that it is made once, even when there is no renderer.
            // `stop` stays false, since this frame still has to be drawn; frame() ends the run
            // afterwards.
            shotAsked = true;
            if (auto* renderer = Renderer::find(rt->context()))
                renderer->requestScreenshot(o.screenshotFile, [&](bool ok) { shotWritten = ok; });
            else
                logLine("street-cricket: no renderer, no screenshot");
            return true;
        }
        // A picture asked for by the game (the tour's) is of the frame just run: it is drawn before the game moves
        // on, however many frames a (simulated) slow display would run before drawing.
        if (const Renderer* renderer = Renderer::find(rt->context()); renderer && renderer->capturePending())
            return true;
        // Tested before the other limits, so a quit that falls on the last allowed frame is still
        // reported as "quit".
        if (rt->quitRequested() ||
            (o.maxRounds > 0 && rt->report().rounds().size() >= static_cast<std::size_t>(o.maxRounds))) {
            quitting = true;
            exit = "quit";
        } else if (o.frames > 0 && frames >= o.frames) {
            exit = "frames";
        } else if (o.seconds > 0 && rt->context().time.time() >= o.seconds) {
            exit = "seconds";
        } else {
            return false;
        }
        stop = true;
        return true;
    };
    // Load errors included: they name the file and the place.
    auto failed = [&](std::string why) {
        // Returns false so that frame() can record the failure and end the run in one statement.
        exit = "error";
        error = std::move(why);
        return false;
    };
    try {
        if (!o.inputFile.empty()) rt->input().loadScript(o.inputFile);
        if (!installPlatformServices(*rt, o)) throw std::runtime_error("cannot start the platform services");
        rt->loadScene(o.scene);
        logLine("street-cricket: seed " + std::to_string(o.seed) + (o.headless ? ", headless" : ""));
        if (data.installed) logLine("street-cricket: data from " + data.assets.parent_path().string());
        // A screenshot or tour run is not paced by the real clock even though it has a window.
        realTime = !rt->context().options.headless && !screenshot && o.tourDir.empty();
        // With --fps 20 a headless run moves its clock on by 0.05 s a display frame. In real time
        // this value is not used, and the rate goes through cfg.frameRateCap instead.
        displayPeriod = (!realTime && o.fps > 0) ? 1.0 / o.fps : kSimulationFrame;
        loop = std::make_unique<FrameLoop>(*rt, realTime ? FrameLoop::InputTiming::Stamped
                                                          : FrameLoop::InputTiming::AtOnce);
    } catch (const std::exception& e) {
        // `loop` is still null here, so the first call of frame() returns false, and finish() can
        // still shut down and report the error.
        failed(e.what());
    } catch (...) {
        failed("stopped by an unexpected failure");
    }
    // One display frame; false when the run is over.
    auto frame = [&]() -> bool {
        if (!loop || stop) return false;
        try {
            // The simulated clock starts at 0 and grows by a fixed step, so its times do not
            // depend on how fast the machine is.
            clock = realTime ? FrameLoop::clockNow() : clock + displayPeriod;
            loop->displayFrame(clock, limitReached);
            // A window's start-up figure: how long the player waited for the first picture.
            if (!firstFrameSeen && !rt->context().options.headless) {
                firstFrameSeen = true;
                rt->report().extra()["first_frame_seconds"] = processSeconds();
            }
            // Reached after the display frame has been drawn. If --frames or --seconds ends the
            // run before the wanted frame, this is passed over and `stop` ends it below.
            if (screenshot && !quitting && rt->context().time.frameCount() + 1 >= shotFrame) {
                exit = "frames";
                // The renderer's callback must have reported success by now. A headless run is let
                // through without a picture. The exception is caught just below and becomes the
                // run's error.
                if (!shotWritten && !rt->context().options.headless)
                    throw std::runtime_error("cannot write the screenshot " + o.screenshotFile);
                return false;
            }
            return !stop;
        } catch (const std::exception& e) {
            return failed(e.what());
        } catch (...) {
            return failed("stopped by an unexpected failure");
        }
    };
    // The order matters: shutdown makes the last save, the store is then asked what is left
    // unsaved, and the report is written last so that it contains both results.
    auto finish = [&]() -> int {
        // Progress the store could not write by the end is lost with the process: the run has failed at that.
        try {
            rt->shutdown();  // onApplicationQuit and the last save
        } catch (const std::exception& e) {
            // An earlier error is kept, as it is the likelier cause of this one.
            if (error.empty()) error = e.what();
        }
        const Store& store = rt->store();
        if (error.empty() && store.unsavedCount() > 0) {
            error = "progress not saved: " + std::to_string(store.unsavedCount()) + " change(s) could not be written to " +
                    store.path().string() + " (" + store.saveError() + ")";
        }
        // These extra entries have to be set before writeReport(), which turns the report into
        // JSON.
        rt->report().extra()["progress_saved"] = store.unsavedCount() == 0;
        if (!rt->context().options.headless) rt->report().extra()["peak_resident_mib"] = peakResidentMiB();
        if (!store.saveError().empty()) rt->report().extra()["save_error"] = store.saveError();
        if (!error.empty()) std::cerr << "street-cricket: " << error << "\n";
        const bool reported = writeReport(o, rt->report(), rt->context().time.frameCount() + 1, rt->context().time.time(),
                                          log, exit, error, wall());
        // 0 needs both a run without error and a written report; a failed report alone gives 1.
        return error.empty() && reported ? 0 : 1;
    };
    // Both lambdas refer to locals of runApp(), so they are valid only until it returns.
    return driveFrames(frame, finish);
}

}  // namespace engine
