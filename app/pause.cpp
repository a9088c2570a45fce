/*
 * Holds a run from the moment its player leaves until they tap after the pause began. SetAway
 * stops and restarts the sound, and pauses the run only when the current panel is "inGame". Coming
 * back does not resume it: that takes TakePress and then TakeRelease, which calls Resume. Both
 * changes are told to one observer shared by every GamePause.
 */
#include "app/pause.h"

#include <string>
#include <utility>

#include "game/gui/ui_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

// Over every canvas the game has.
constexpr int kPromptSortOrder = 1000;
constexpr glm::vec4 kDim{0.1f, 0.12f, 0.25f, 0.6f};
constexpr glm::vec4 kInk{0.22f, 0.25f, 0.38f, 1.0f};

// Being local to the function, the observer is built on first use, so it is ready however early
// SetObserver is called.
std::function<void(bool)>& Observer() {
    static std::function<void(bool)> observer;
    return observer;
}

void Tell(bool paused) {
    if (Observer()) Observer()(paused);
}

engine::Text& AddLabel(engine::GameObject& parent, const char* name, const char* text, float size, float y) {
    engine::GameObject& label = engine::World::Current().CreateGameObject(name);
    label.transform().SetParent(&parent.transform(), false);
    auto& rect = label.AddComponent<engine::RectTransform>();
    // The box is 1.6 times the font size high: 240 for the title at 150. The outline scales
    // likewise, to 9.
    rect.sizeDelta = {1000.0f, size * 1.6f};
    rect.SetAnchoredPosition({0.0f, y});
    auto& words = label.AddComponent<engine::Text>();
    words.text = text;
    words.fontSize = size;
    words.fontStyle = engine::FontStyle::Bold;
    words.outlineWidth = size * 0.06f;
    words.outlineColor = kInk;
    words.raycastTarget = false;
    return words;
}

}  // namespace

GamePause::~GamePause() {
    // The world may already be gone when the pause is destroyed, so it is asked for before it is
    // used.
    if (engine::GameObject* shown = promptObject.Get(); shown != nullptr && engine::World::Exists())
        engine::World::Current().DestroyImmediate(*shown);
}

void GamePause::SetObserver(std::function<void(bool)> observer) {
    Observer() = std::move(observer);
}

void GamePause::SetAway(bool nowAway) {
    if (nowAway == away) return;
    away = nowAway;
    if (away) {
        engine::PauseAudio();
        // A player can leave again before tapping; the run is then still paused, and checking
        // isPaused avoids a second prompt.
        if (!isPaused && std::string(OrvikGUI::UIManager::currentPanel()) == "inGame") Pause();
    } else {
        engine::ResumeAudio();
    }
}

bool GamePause::TakePress() {
    if (!isPaused) return false;
    tapStarted = true;
    return true;
}

bool GamePause::TakeRelease() {
    // Returning false lets the game see this release, so a press it took before the pause gets its
    // matching end.
    if (!isPaused || !tapStarted) return false;  // a finger down from before the pause lifts
    Resume();
    return true;
}

void GamePause::Pause() {
    isPaused = true;
    tapStarted = false;
    ShowPrompt();
    Tell(true);
}

void GamePause::Resume() {
    isPaused = false;
    tapStarted = false;
    if (engine::GameObject* shown = promptObject.Get()) engine::World::Current().Destroy(*shown);
    // Cleared at once, so prompt() gives null as soon as the run goes on.
    promptObject = nullptr;
    Tell(false);
}

void GamePause::ShowPrompt() {
    // Without a world the run still pauses and the observer is still told; there is just no
    // prompt.
    if (!engine::World::Exists()) return;
    engine::GameObject& root = engine::World::Current().CreateGameObject("Pause Prompt");
    root.AddComponent<engine::Canvas>().sortOrder = kPromptSortOrder;
    engine::GameObject& dim = engine::World::Current().CreateGameObject("Dim");
    dim.transform().SetParent(&root.transform(), false);
    auto& cover = dim.AddComponent<engine::RectTransform>();
    cover.anchorMin = {0.0f, 0.0f};
    cover.anchorMax = {1.0f, 1.0f};
    cover.sizeDelta = {0.0f, 0.0f};
    cover.SetAnchoredPosition({0.0f, 0.0f});
    dim.AddComponent<engine::Image>().color = kDim;
    AddLabel(root, "Title", "PAUSED", 150.0f, 110.0f);
    AddLabel(root, "Hint", "tap to continue", 72.0f, -60.0f);
    promptObject = &root;
}
