/*
 * Gathers game events in one process-wide State that the static Analytics methods share.
 * GameStarted and GameFinished build a report and pass it to Send, which stamps the frame, appends
 * a JSON line if a file is set, stores the report and then calls the listeners. The file is opened
 * anew for each line, so SetFile takes effect at the next report. The process reset registered
 * here clears only the stored reports.
 */
#include "platform/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>
#include "platform/base/process_reset.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <version>

#include "platform/base/log.h"
#include "platform/time/time.h"

namespace engine {

namespace {
struct Listener {
    int handle;
    std::function<void(const AnalyticsReport&)> call;
};

struct State {
    std::filesystem::path file;
    std::vector<AnalyticsReport> reports;
    std::vector<Listener> listeners;
    int nextHandle = 1;
};

State& Sink() {
    // Built on first use, so code run during static initialisation can already reach it.
    static State state;
    return state;
}

// The shortest text that reads back as the same float; JSON has no infinities or NaN.
std::string Number(float value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
#if __cpp_lib_to_chars >= 201611L
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
#else
    // A standard library without floating-point to_chars (the browser build's): the fewest
    // significant digits that read back as the same float.
    for (int digits = 1;; ++digits) {
        // For 57, one digit gives 6e+01, which reads back as 60, so two digits are tried and "57"
        // is returned.
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (digits >= 9 || std::strtof(text, nullptr) == value) return text;
    }
#endif
}

// One write() per line, so lines from separate reports never interleave.
void Append(const std::filesystem::path& file, const std::string& line) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = false;
    if (fd >= 0) {
        ssize_t n;
        do
            n = ::write(fd, line.data(), line.size());
        while (n < 0 && errno == EINTR);
        written = n == static_cast<ssize_t>(line.size());
        // close() may change errno, so the write's code is kept for the message below.
        const int code = errno;
        ::close(fd);
        errno = code;
    }
    if (!written) LogError("analytics: cannot append to " + file.string() + ": " + std::strerror(errno));
}

void Send(AnalyticsReport report) {
    State& state = Sink();
    report.frame = Time::frameCount();
    if (!state.file.empty()) Append(state.file, report.ToJson() + "\n");
    // Stored before the listeners run, so one that reads Reports() can already find this report
    // there.
    state.reports.push_back(report);
    const std::vector<Listener> listeners = state.listeners;  // a listener may remove itself
    for (const Listener& listener : listeners) {
        // A throw ends here, so the remaining listeners still get the report.
        try {
            listener.call(report);
        } catch (const std::exception& e) {
            LogError("an analytics listener threw: " + std::string(e.what()));
        } catch (...) {
            LogError("an analytics listener threw");
        }
    }
}
}  // namespace

std::string AnalyticsReport::ToJson() const {
    std::string line = "{\"event\":\"" + event + "\"";
    // A score of NaN is written as null, while a report with no score has no score key.
    if (score) line += ",\"score\":" + Number(*score);
    return line + ",\"frame\":" + std::to_string(frame) + "}";
}

void Analytics::GameStarted() {
    Send({"game_started", std::nullopt});
}

void Analytics::GameFinished(float score) {
    Send({"game_finished", score});
}

void Analytics::SetFile(const std::filesystem::path& file) {
    Sink().file = file;
}

const std::filesystem::path& Analytics::File() {
    return Sink().file;
}

const std::vector<AnalyticsReport>& Analytics::Reports() {
    return Sink().reports;
}

void Analytics::Clear() {
    Sink().reports.clear();
}

int Analytics::AddListener(std::function<void(const AnalyticsReport&)> listener) {
    State& state = Sink();
    state.listeners.push_back({state.nextHandle, std::move(listener)});
    // Handles count up from 1 and are not reused after a removal, so an old handle cannot remove a
    // newer listener.
    return state.nextHandle++;
}

void Analytics::RemoveListener(int handle) {
    std::erase_if(Sink().listeners, [handle](const Listener& l) { return l.handle == handle; });
}

}  // namespace engine

namespace {
// Each run reports from an empty list.
[[maybe_unused]] const bool kResetsAnalytics =
    engine::AddProcessReset("analytics", [] { engine::Analytics::Clear(); });
}  // namespace
