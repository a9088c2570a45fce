// The engine log: plain lines with a level, written to standard error and kept for tests.
//
// Everything the game reports goes through here (the game shows no errors to the player).
// Tests capture lines with a LogCapture; hosts may silence the console.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Writes one line to the engine log.
void Log(LogLevel level, const std::string& text);
inline void LogInfo(const std::string& text) {
    Log(LogLevel::Info, text);
}
inline void LogWarning(const std::string& text) {
    Log(LogLevel::Warning, text);
}
inline void LogError(const std::string& text) {
    Log(LogLevel::Error, text);
}

/// Turns echoing to standard error on or off (on by default).
void SetLogEcho(bool echo);

/// Collects every log line written while it lives; captures nest.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    /// True if some captured line of the given level contains `fragment`.
    bool Contains(const std::string& fragment, LogLevel level = LogLevel::Error) const;
    /// How many captured lines have the given level.
    int Count(LogLevel level) const;

  private:
    friend void Log(LogLevel, const std::string&);
    std::vector<LogLine> lines;
    LogCapture* outer;
};

}  // namespace engine
