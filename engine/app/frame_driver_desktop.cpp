/*
 * Runs the frames in a plain blocking loop and passes statuses straight through.
 */
#include "engine/app/frame_driver.h"

namespace engine {

int driveFrames(const std::function<bool()>& frame, const std::function<int()>& finish) {
    while (frame()) {
    }
    return finish();
}

int endOfRun(int status) { return status; }

}  // namespace engine
