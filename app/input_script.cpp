/*
 * Turns lines of timed pointer actions into a list of events, kept in the order the lines stand.
 * LoadInputScript gets the text through ReadScriptFile, hands it to ParseInputScript, and puts the
 * path in front of whichever error comes back. Parsing is all or nothing: one bad line discards
 * the events gathered before it.
 */
#include "app/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/base/escape.h"

std::optional<std::vector<engine::PointerEvent>> ParseInputScript(const std::string& text,
                                                                  std::string& error) {
    std::vector<engine::PointerEvent> events;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines raise the number too, so an error names the line as a text editor
    // counts it.
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
        // Only the part from '#' on goes, so "0.5 down # tap" still gives an event.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string timeText, action;
        if (!(words >> timeText)) continue;  // blank
        const auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why + " (a line is 'SECONDS down|up [X Y]')";
            return std::nullopt;
        };
        char* end = nullptr;
        const double time = std::strtod(timeText.c_str(), &end);
        // strtod must use up the whole word: for "0.5s" it stops at the 's' and the line is
        // refused. It also accepts "inf" and "nan", which isfinite turns away.
        if (end != timeText.c_str() + timeText.size() || !std::isfinite(time) || time < 0)
            return fail("'" + engine::EscapeControlCharacters(timeText) +
                        "' is not a time in seconds, 0 or more");
        if (!(words >> action) || (action != "down" && action != "up"))
            return fail("the action must be 'down' or 'up'");
        engine::PointerEvent event{time, action == "down", std::nullopt};
        float x, y;
        if (words >> x) {
            if (!(words >> y)) return fail("a position needs both X and Y pixels");
            event.position = glm::vec2(x, y);
        }
        std::string extra;
        if (words >> extra)
            return fail("unexpected '" + engine::EscapeControlCharacters(extra) + "' after the action");
        events.push_back(event);
    }
    return events;
}

namespace {

// Reads the whole script, or says why not. Opened without blocking and checked before reading: a
// folder, a pipe or a device (/dev/zero) is never read, and nothing past the cap is.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& why) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before fstat could
    // refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("the input script cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Closes the descriptor on every return below; it is made only once the open has succeeded.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "the input script is not a regular file (a folder, pipe or device); give a text file";
        return std::nullopt;
    }
    const auto tooLarge = [&] {
        why =
            "the input script is larger than the limit of " + std::to_string(kMaxInputScriptBytes) + " bytes";
        return std::nullopt;
    };
    if (static_cast<unsigned long long>(info.st_size) > kMaxInputScriptBytes) return tooLarge();
    // Read to the end or past the cap rather than trusting the size: the file may grow meanwhile.
    std::string text;
    char chunk[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::string("the input script cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(chunk, static_cast<size_t>(got));
        // Exactly 4194304 bytes still pass. Checking after each append means the text overshoots
        // the cap by at most one chunk of 65536 bytes.
        if (text.size() > kMaxInputScriptBytes) return tooLarge();
    }
    return text;
}

}  // namespace

std::optional<std::vector<engine::PointerEvent>> LoadInputScript(const std::string& path,
                                                                 std::string& error) {
    const std::string shown = engine::EscapeControlCharacters(path);
    std::string why;
    const auto text = ReadScriptFile(path, why);
    if (!text) {
        error = shown + ": " + why;
        return std::nullopt;
    }
    auto events = ParseInputScript(*text, error);
    if (!events) error = shown + ": " + error;
    return events;
}
