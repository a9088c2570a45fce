/*
 * Switches backgrounds and panels as one step and records which panel went up last. Each show
 * operation sets the background, then the panels, and ends in Shown, which stores the name and
 * tells the observer. The record, the totals and the observer are static, so they outlive a single
 * manager.
 */
#include "game/gui/ui_manager.h"

#include <utility>

#include "platform/base/process_reset.h"

namespace OrvikGUI {

engine::Ref<UIManager> UIManager::instance;
float UIManager::totalScore = 0.0f;
float UIManager::totalStar = 0.0f;

namespace {

// A static inside a function is built on first use, so the observer can be set or called whatever
// the order in which other statics are initialized.
std::function<void(const char*)>& Observer() {
    static std::function<void(const char*)> observer;
    return observer;
}

// Holds the pointer, not a copy, so names passed to Shown must last for the whole program, as
// string literals do.
const char* shownPanel = "";
engine::ObjectId shownBy;  // the manager that put it up

// The totals and the panel on screen belong to one run.
[[maybe_unused]] const bool kResetsGui = engine::AddProcessReset("gui", [] {
    UIManager::totalScore = 0.0f;
    UIManager::totalStar = 0.0f;
    shownPanel = "";
    shownBy = {};
});

}  // namespace

void UIManager::Awake() {
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
}

void UIManager::Start() {
    totalScore = 0.0f;
    totalStar = 0.0f;
    ShowStartPanel();
}

void UIManager::OnDestroy() {
    // When a newer manager has already shown a panel, shownBy holds its id, and the older one
    // going away must leave that record alone.
    if (shownBy == Id()) {
        shownPanel = "";
        shownBy = {};
    }
}

void UIManager::ShowStartPanel() {
    HideBG();
    SetPanels(true, false, false, false);
    Shown("start");
}

void UIManager::ShowInGamePanel() {
    HideBG();
    SetPanels(false, true, false, false);
    Shown("inGame");
}

void UIManager::ShowWinPanel() {
    ShowWhiteBG();
    SetPanels(false, false, false, true);
    Shown("win");
}

void UIManager::ShowFailPanel() {
    ShowBlackBG();
    SetPanels(false, false, true, false);
    Shown("fail");
}

void UIManager::ClearData() {
    totalScore = 0.0f;
    totalStar = 0.0f;
}

void UIManager::SetPanelObserver(std::function<void(const char* panel)> observer) {
    Observer() = std::move(observer);
}

const char* UIManager::currentPanel() {
    return shownPanel;
}

void UIManager::ShowBlackBG() {
    blackBG->SetActive(true);
    whiteBG->SetActive(false);
}

void UIManager::ShowWhiteBG() {
    blackBG->SetActive(false);
    whiteBG->SetActive(true);
}

void UIManager::HideBG() {
    blackBG->SetActive(false);
    whiteBG->SetActive(false);
}

void UIManager::SetPanels(bool start, bool inGame, bool fail, bool win) {
    startPanel->SetActive(start);
    inGamePanel->SetActive(inGame);
    failPanel->SetActive(fail);
    winPanel->SetActive(win);
}

void UIManager::Shown(const char* panel) {
    shownPanel = panel;
    shownBy = Id();
    // Called last, so an observer that asks for currentPanel() gets the new name.
    if (Observer()) Observer()(panel);
}

}  // namespace OrvikGUI
