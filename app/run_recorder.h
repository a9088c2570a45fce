// RunRecorder: what a headless run saw, as a trace of JSON lines and a closing summary.
//
// Trace lines, one per bus event, analytics report, panel switch, scene load, slice reward and
// pause:
//   {"t": 1.234, "frame": 74, "kind": "event", "name": "Sliced", "piece": "Soap 3/Piece 017"}
//   {"t": 1.234, "frame": 74, "kind": "feedback", "name": "ring", "block": "Soap 3"}
//   {"t": 9.5, "frame": 570, "kind": "analytics", "name": "game_finished", "score": 37}
//   {"t": 0.0, "frame": 1, "kind": "scene", "name": "level_01", "buildIndex": 1}
//   {"t": 10.0, "frame": 600, "kind": "panel", "name": "win"}
//   {"t": 4.5, "frame": 270, "kind": "pause", "name": "paused"}       (and "resumed")
// Every load of a scene with build index 1 or more starts a new level record in the summary.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct LevelRecord {
    int buildIndex = 0;
    std::string scene;
    /// "complete", "fail" or "unfinished".
    std::string result = "unfinished";
    int score = 0;
    int piecesCut = 0;
    int fevers = 0;
    int hapticPulses = 0;
    /// The panel shown when the level ended or the run stopped ("start", "inGame", "win", "fail").
    std::string panel;
    std::string scoreText;
    /// What the distance display showed (0..1) when the level ended or the run stopped.
    float progress = 0.0f;
    /// The first touch has started the run (its score manager is this level's).
    bool started = false;
    /// Game seconds from the first touch to the level's end (0 for a level that did not end).
    double seconds = 0.0;
    /// What the distance display showed when the first fever began; -1 without a fever.
    float firstFeverProgress = -1.0f;
    double startedAt = 0.0;
};

class RunRecorder {
  public:
    /// Reads the current score (the run's score manager), the panel shown, the score card's text and
    /// the distance display's fill.
    struct Probes {
        std::function<int()> score;
        std::function<std::string()> panel;
        std::function<std::string()> scoreText;
        std::function<float()> progress;
    };

    /// `trace` may be null for no trace; the recorder does not close it.
    RunRecorder(std::FILE* trace, Probes probes);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    const std::vector<LevelRecord>& levels() const { return records; }
    /// Levels that ended in a completion or a failure.
    int finishedLevels() const;
    /// Brings the open level's live figures (score, panel, pulses) up to date.
    void Refresh();
    /// The closing summary: levels, the GUI's totals, the stored level counters, and how long the
    /// run took (`frames`, `gameSeconds`).
    nlohmann::ordered_json Summary(int frames, double gameSeconds);

    void OnSceneLoaded(int buildIndex, const std::string& name);
    void OnEvent(int id);
    void OnAnalytics(const std::string& name, const float* score);
    void OnPanel(const std::string& name);
    /// A slice reward shown ("ring" or "label") for the block whose bus event is being dispatched.
    void OnFeedback(const std::string& name, const std::string& block);

  private:
    void Line(nlohmann::ordered_json line);
    LevelRecord* Open();

    std::FILE* trace;
    Probes probes;
    std::vector<LevelRecord> records;
    int pulsesAtLevelStart = 0;
    std::string panelOnScreen;  // the last panel line since the last scene line
    int sceneListener = -1;
    int analyticsListener = -1;
};
