#pragma once
// How long the process has been running and how much memory it has held at most: the start-up and memory
// figures of the run report (time to the first drawn frame, peak resident memory).
namespace engine {

/// Seconds since the process was started (by the kernel's count where it keeps one, so the loading of the
/// program and its libraries counts too).
double processSeconds();
/// The largest resident set the process has had so far, in MiB (0 where the platform does not say).
double peakResidentMiB();

}  // namespace engine
