/*
 * Sends each line to stderr, to the innermost live capture, or to both. Captures form a stack
 * through previous_, so they must be destroyed in the reverse order of their creation.
 */
#include "engine/app/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {
LogCapture* gCapture = nullptr;  // the innermost live capture; the log is process-wide by nature
}

void logLine(const std::string& line) {
    if (!gCapture || gCapture->echo_) std::fprintf(stderr, "%s\n", line.c_str());
    if (gCapture) gCapture->lines_.push_back(line);
}

void logf(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 bytes is cut off here, which keeps any line within the buffer.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    logLine(buf);
}

LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr), previous_(gCapture) { gCapture = this; }
LogCapture::~LogCapture() { gCapture = previous_; }

bool LogCapture::contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
