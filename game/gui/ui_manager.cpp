#include "game/gui/ui_manager.h"

namespace OrvikGUI {

engine::Ref<UIManager> UIManager::instance;
float UIManager::totalScore = 0.0f;
float UIManager::totalStar = 0.0f;

void UIManager::ShowStartPanel() {}
void UIManager::ShowInGamePanel() {}
void UIManager::ShowWinPanel() {}
void UIManager::ShowFailPanel() {}

namespace {
std::function<void(const char*)> panelObserver;
}

void UIManager::SetPanelObserver(std::function<void(const char* panel)> observer) {
    panelObserver = std::move(observer);
}
const char* UIManager::currentPanel() {
    return "";
}

void UIManager::ClearData() {
    totalScore = 0.0f;
    totalStar = 0.0f;
}

}  // namespace OrvikGUI
