// UIManager: owns the four panels and switches between them; holds the finished run's totals.
// (Interface first; the panels themselves are being written.)
#pragma once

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
};

}  // namespace OrvikGUI
