#include "app/input_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

std::optional<std::vector<engine::PointerEvent>> ParseInputScript(const std::string& text,
                                                                  std::string& error) {
    std::vector<engine::PointerEvent> events;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t hash = line.find('#');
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
        if (end != timeText.c_str() + timeText.size() || !std::isfinite(time) || time < 0)
            return fail("'" + timeText + "' is not a time in seconds, 0 or more");
        if (!(words >> action) || (action != "down" && action != "up"))
            return fail("the action must be 'down' or 'up'");
        engine::PointerEvent event{time, action == "down", std::nullopt};
        float x, y;
        if (words >> x) {
            if (!(words >> y)) return fail("a position needs both X and Y pixels");
            event.position = glm::vec2(x, y);
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + extra + "' after the action");
        events.push_back(event);
    }
    return events;
}

std::optional<std::vector<engine::PointerEvent>> LoadInputScript(const std::string& path,
                                                                 std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": the input script cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto events = ParseInputScript(text.str(), error);
    if (!events) error = path + ": " + error;
    return events;
}
