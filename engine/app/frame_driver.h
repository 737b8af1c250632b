#pragma once
// Who calls the app's display frames. On the desktop the app loops itself; in the browser the page's frame callback
// calls one display frame each time it fires, and the app never blocks it. Defined by the platform's file
// (frame_driver_desktop.cpp or the web one).
#include <functional>

namespace engine {

/// Calls `frame` until it returns false, then `finish`, and gives back finish's exit status. In the browser this
/// never returns to its caller (whose locals stay alive for the callbacks): the page exits with the status.
int driveFrames(const std::function<bool()>& frame, const std::function<int()>& finish);

/// The process's exit status, once the app has returned (on the desktop: the run is over; in the browser: it ended
/// before its first frame, with a bad option or a load error). The page learns of it as of any run's end.
int endOfRun(int status);

}  // namespace engine
