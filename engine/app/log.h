#pragma once
// Plain text diagnostic lines: to stderr and to the run report.
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes one line to the current log sink (stderr, plus the run report when one is kept).
void logLine(const std::string& line);
/// printf-style convenience for logLine.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Collects log lines for the run report and tests; installs itself as the sink while it lives.
class LogCapture {
public:
    explicit LogCapture(bool echoToStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

private:
    friend void logLine(const std::string& line);
    std::vector<std::string> lines_;
    bool echo_;
    LogCapture* previous_;
};

}  // namespace engine
