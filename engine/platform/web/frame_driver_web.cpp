#include "engine/app/frame_driver.h"

#include <emscripten.h>

#include <cstdio>

namespace engine {

namespace {
struct Driven {
    const std::function<bool()>* frame = nullptr;
    const std::function<int()>* finish = nullptr;
};
Driven driven;
bool firstFrameDone = false;

void tellThePage(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    // The page learns the run is over (the smoke test waits for it); the runtime stays for a look at the last frame.
    EM_ASM({ if (Module.onRunEnd) Module.onRunEnd($0); }, status);
}

void browserFrame() {
    const bool more = (*driven.frame)();
    if (!firstFrameDone) {
        firstFrameDone = true;
        // Time from the page's start to the first frame drawn, for the load-time figure.
        EM_ASM({ console.log("street-cricket: first frame at " + performance.now().toFixed(0) + " ms"); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    tellThePage((*driven.finish)());
}
}  // namespace

int driveFrames(const std::function<bool()>& frame, const std::function<int()>& finish) {
    driven = {&frame, &finish};
    // 0 frames a second: the browser's animation-frame callback paces it. Simulating an infinite loop keeps the
    // caller's frame (and what the callbacks refer to) in place: nothing after this call runs.
    emscripten_set_main_loop(browserFrame, 0, 1);
    return 0;
}

int endOfRun(int status) {
    tellThePage(status);
    return status;
}

}  // namespace engine
