// UIManager: owns the four panels and switches between them; holds the finished run's totals.
// (Interface first; the panels themselves are being written.)
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace OrvikGUI {

class UIManager : public engine::Behaviour {
  public:
    static engine::Ref<UIManager> instance;
    /// Score of the finished run, shown on the score card.
    static float totalScore;
    /// Stars earned by the finished run.
    static float totalStar;

    void ShowStartPanel();
    void ShowInGamePanel();
    void ShowWinPanel();
    void ShowFailPanel();
    void ClearData();

    /// Told the name of every panel shown ("start", "inGame", "win", "fail"); empty to remove.
    static void SetPanelObserver(std::function<void(const char* panel)> observer);
    /// The panel shown last ("" before any).
    static const char* currentPanel();
};

}  // namespace OrvikGUI
