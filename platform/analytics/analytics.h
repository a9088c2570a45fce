// Analytics: the game's reports to the publisher ("game started", "game finished" with the
// score), kept as a local sink.
//
// Each report is kept in memory (tests read Reports()), handed to the listeners (a host may
// trace them) and, when a file is set, appended to it as one JSON line:
//
//   {"event":"game_started","frame":312}
//   {"event":"game_finished","score":57,"frame":1204}
//
// "frame" is Time::frameCount() when the report was sent. A file that cannot be written is
// logged as an error; the report is still kept and handed on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsReport {
    /// "game_started" or "game_finished".
    std::string event;
    /// The total score; only for "game_finished".
    std::optional<float> score;
    int frame = 0;

    /// The line the file gets, without the newline.
    std::string ToJson() const;
};

class Analytics {
  public:
    /// The player's first touch began a run.
    static void GameStarted();
    /// A run reached the finish line with `score` points.
    static void GameFinished(float score);

    /// Appends reports to `file` from now on; an empty path writes no file.
    static void SetFile(const std::filesystem::path& file);
    static const std::filesystem::path& File();

    /// Every report since the start or the last Clear, oldest first.
    static const std::vector<AnalyticsReport>& Reports();
    static void Clear();

    /// Runs `listener` for each report from now on; returns a handle for RemoveListener.
    static int AddListener(std::function<void(const AnalyticsReport&)> listener);
    static void RemoveListener(int handle);
};

}  // namespace engine
