/*
 * Sends each log line to every live capture and then, unless echo is off, to standard error.
 * Captures form a stack linked through their `outer` pointers, with its top held here.
 */
#include "platform/base/log.h"

#include <cstdio>

namespace engine {

namespace {
bool echo = true;
// Top of the capture stack; null while no capture lives.
LogCapture* innermost = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}
}  // namespace

void Log(LogLevel level, const std::string& text) {
    // Walks outwards, so an enclosing capture also keeps the lines its nested ones saw, even with
    // echo off.
    for (LogCapture* c = innermost; c != nullptr; c = c->outer)
        c->lines.push_back({level, text});
    if (echo) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}

void SetLogEcho(bool on) {
    echo = on;
}

LogCapture::LogCapture() : outer(innermost) {
    innermost = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so the innermost one is always the one going away.
    innermost = outer;
}

bool LogCapture::Contains(const std::string& fragment, LogLevel level) const {
    for (const LogLine& line : lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogLine& line : lines)
        n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
