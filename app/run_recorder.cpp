/*
 * Listens to the running game and turns what it hears into trace lines and one record per level.
 * The constructor hooks into the event bus, scene loads, analytics, panels, pause and feedback;
 * the hooks write a line through Line, and several also update the newest record. Loading a level
 * scene opens a record, and the first completion or failure closes it. Events report that
 * something happened, while figures such as the score are pulled through the probes, mainly by
 * Refresh. Summary refreshes once more, then lays the records out as JSON.
 */
#include "app/run_recorder.h"

#include <cmath>

#include "app/pause.h"
#include "core/event_bus.h"
#include "core/tween_ext.h"
#include "game/feedback/positive_feedback.h"
#include "game/gui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/content/scene_manager.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

using Json = nlohmann::ordered_json;

namespace {
// Three decimals are enough to read a trace and keep lines short.
double Rounded(double seconds) {
    // Rounds to the nearest thousandth: 1.23456 becomes 1234.56, then 1235, then 1.235.
    return std::round(seconds * 1000.0) / 1000.0;
}

// "Soap 3/Piece 017": the object's name under its ancestors' names.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* up = object.transform().parent(); up != nullptr; up = up->parent())
        path = up->gameObject()->name + "/" + path;
    return path;
}
}  // namespace

// The hooks capture `this`, so the recorder must stay at one address for as long as they are set.
// Build it after PrepareSession, whose reset drops listeners, and before the first scene load, or
// that load is missed.
RunRecorder::RunRecorder(std::FILE* trace, Probes probes) : trace(trace), probes(std::move(probes)) {
    LeanEventBus::SetDispatchObserver([this](LeanEvent e, const std::any&) { OnEvent(e); });
    sceneListener = engine::SceneManager::AddSceneLoadedListener(
        [this](const engine::Scene& scene) { OnSceneLoaded(scene.buildIndex, scene.name); });
    analyticsListener = engine::Analytics::AddListener([this](const engine::AnalyticsReport& report) {
        OnAnalytics(report.event, report.score ? &*report.score : nullptr);
    });
    OrvikGUI::UIManager::SetPanelObserver([this](const char* panel) { OnPanel(panel); });
    GamePause::SetObserver([this](bool paused) {
        Line({{"kind", "pause"}, {"name", paused ? "paused" : "resumed"}});
    });
    PositiveFeedback::SetShownObserver([this](const char* shown) {
        // The reward plays inside the block's FirstSlice or AllSlice dispatch.
        const engine::Component* block = TweenExt::dispatchSender();
        // Outside a dispatch there is no sender, and the block's name is then empty.
        OnFeedback(shown, block != nullptr ? block->gameObject().name : std::string());
    });
}

// Each hook holds a pointer to this recorder, so one left behind would call into a destroyed
// object at the next event. The observers are cleared with null, the two listeners by the ids kept
// from registration.
RunRecorder::~RunRecorder() {
    LeanEventBus::SetDispatchObserver(nullptr);
    engine::SceneManager::RemoveSceneLoadedListener(sceneListener);
    engine::Analytics::RemoveListener(analyticsListener);
    OrvikGUI::UIManager::SetPanelObserver(nullptr);
    GamePause::SetObserver(nullptr);
    PositiveFeedback::SetShownObserver(nullptr);
}

// Time and frame come first because ordered_json keeps insertion order. A key in `line` that is
// also called "t" or "frame" would replace the value here.
void RunRecorder::Line(Json line) {
    if (trace == nullptr) return;
    Json full = {{"t", Rounded(engine::Time::time())}, {"frame", engine::Time::frameCount()}};
    for (auto& [key, value] : line.items())
        full[key] = value;
    std::fprintf(trace, "%s\n", full.dump().c_str());
}

// The newest record, finished or not, or null before the first level scene. The pointer holds only
// until the next push_back, which may move the records.
LevelRecord* RunRecorder::Open() {
    return records.empty() ? nullptr : &records.back();
}

int RunRecorder::finishedLevels() const {
    int n = 0;
    for (const LevelRecord& r : records)
        n += r.result != "unfinished" ? 1 : 0;
    return n;
}

void RunRecorder::Refresh() {
    LevelRecord* level = Open();
    if (level == nullptr) return;
    // The pulse counter runs on across levels, so a level's share is a difference: 40 at its start
    // and 55 now give 15. It is taken before the return below, so pulses after the ending still
    // count for this level until the next one opens.
    level->hapticPulses = engine::Haptics::PulseCount() - pulsesAtLevelStart;
    // A finished level keeps the figures it ended with; the next scene has new managers.
    if (level->result != "unfinished" || !level->started) return;
    // A probe left empty is skipped, and its field keeps the value it had.
    if (probes.score) level->score = probes.score();
    if (probes.scoreText) level->scoreText = probes.scoreText();
    if (probes.progress) level->progress = probes.progress();
}

void RunRecorder::OnSceneLoaded(int buildIndex, const std::string& name) {
    Line({{"kind", "scene"}, {"name", name}, {"buildIndex", buildIndex}});
    // Forgetting the panel lets the new scene's first one get a line even when it has the same
    // name as the last.
    panelOnScreen.clear();
    if (buildIndex < 1) return;
    // The order matters: Refresh writes to the last record, so it must run before the new one is
    // added, and it needs the old pulse baseline, so that is replaced last.
    Refresh();
    records.push_back({});
    records.back().buildIndex = buildIndex;
    records.back().scene = name;
    pulsesAtLevelStart = engine::Haptics::PulseCount();
}

void RunRecorder::OnEvent(int id) {
    // Every cut comes through here: without a trace, build no line for it.
    if (trace != nullptr) {
        Json line = {{"kind", "event"}, {"name", LeanEventName(id)}};
        // A cut names its piece, so two runs can be compared piece by piece.
        if (const engine::Component* sender = TweenExt::dispatchSender(); id == Sliced && sender != nullptr)
            line["piece"] = PathOf(sender->gameObject());
        Line(std::move(line));
    }
    LevelRecord* level = Open();
    if (level == nullptr) return;
    switch (id) {
        case LevelStart:
            level->started = true;
            level->startedAt = engine::Time::time();
            break;
        case Sliced:
            ++level->piecesCut;
            break;
        case EnterFever:
            // The post-increment makes the test true for the first fever only: after three fevers
            // the count is 3, and the progress is still that of the first.
            if (level->fevers++ == 0 && probes.progress) level->firstFeverProgress = probes.progress();
            break;
        case LevelComplete:
        case LevelFail:
            // The first ending wins; a later completion or failure changes nothing. Refresh has to
            // run before the result is set, since it leaves the probed figures of a finished level
            // alone.
            if (level->result != "unfinished") break;
            Refresh();  // the figures it ends with
            level->result = id == LevelComplete ? "complete" : "fail";
            // Started at 2.5 and ended at 32.0 gives 29.5 seconds; a level that ends without a
            // LevelStart keeps 0.
            if (level->started) level->seconds = engine::Time::time() - level->startedAt;
            break;
        default:
            break;
    }
}

// A null `score` leaves the key out of the line, while a score of 0 is written.
void RunRecorder::OnAnalytics(const std::string& name, const float* score) {
    Json line = {{"kind", "analytics"}, {"name", name}};
    if (score != nullptr) line["score"] = *score;
    Line(std::move(line));
}

void RunRecorder::OnPanel(const std::string& name) {
    // A panel shown again while it is on screen is no switch (the first touch and the run's start
    // both show the in-game panel): one line per switch.
    if (name != panelOnScreen) Line({{"kind", "panel"}, {"name", name}});
    panelOnScreen = name;
    if (LevelRecord* level = Open()) {
        // Set for finished levels too, so a panel shown after the ending is the one the summary
        // names. The card's text is read here for the same reason, as Refresh no longer does so.
        level->panel = name;
        if (probes.scoreText) level->scoreText = probes.scoreText();
    }
}

void RunRecorder::OnFeedback(const std::string& name, const std::string& block) {
    Line({{"kind", "feedback"}, {"name", name}, {"block", block}});
}

// Refresh brings a level still being played up to date; it is listed as "unfinished" with 0
// seconds. The stored counters fall back to 1 and 0 when the settings hold none.
Json RunRecorder::Summary(int frames, double gameSeconds) {
    Refresh();
    Json levels = Json::array();
    for (const LevelRecord& r : records) {
        levels.push_back({{"buildIndex", r.buildIndex},
                          {"scene", r.scene},
                          {"result", r.result},
                          {"score", r.score},
                          {"piecesCut", r.piecesCut},
                          {"fevers", r.fevers},
                          {"hapticPulses", r.hapticPulses},
                          {"panel", r.panel},
                          {"scoreText", r.scoreText},
                          {"progress", Rounded(r.progress)},
                          {"seconds", Rounded(r.seconds)},
                          {"firstFeverProgress", Rounded(r.firstFeverProgress)}});
    }
    return {
        {"levels", levels},
        {"uiTotals",
         {{"totalScore", OrvikGUI::UIManager::totalScore}, {"totalStar", OrvikGUI::UIManager::totalStar}}},
        {"prefs",
         {{"LevelProgress", engine::Prefs::GetInt("LevelProgress", 1)},
          {"Level Idx Pref", engine::Prefs::GetInt("Level Idx Pref", 0)}}},
        {"frames", frames},
        {"gameSeconds", gameSeconds}};
}
