#include "engine/app/process_clock.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// The fallback start: when this program's static data was set up.
const auto kStaticStart = std::chrono::steady_clock::now();

#if defined(__linux__)
// The process's start in seconds of CLOCK_BOOTTIME (field 22 of /proc/self/stat, in clock ticks); < 0 unknown.
double kernelStart() {
    std::ifstream in("/proc/self/stat");
    std::string text;
    std::getline(in, text);
    const auto close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(rest >> ticks)) return -1;
    const long hz = sysconf(_SC_CLK_TCK);
    return hz > 0 ? double(ticks) / double(hz) : -1;
}
#endif
}  // namespace

double processSeconds() {
#if defined(__linux__)
    static const double start = kernelStart();
    timespec now{};
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        const double seconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - start;
        if (seconds >= 0) return seconds;
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStaticStart).count();
}

double peakResidentMiB() {
#if defined(__linux__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0) return double(usage.ru_maxrss) / 1024.0;  // KiB
#endif
    return 0;
}

}  // namespace engine
