// UIManager: owns the four panels and switches between them; holds the finished run's totals.
//
// Exactly one panel shows at a time (start, in-game, win or fail), the win panel over the white
// background and the fail panel over the black one. Each show operation first sets the backgrounds,
// then the panels' active flags in the order start, in-game, fail, win; a panel that comes back runs
// its components' enable step again, and showing a panel that is already up changes nothing. The
// start panel shows (and the totals clear) when the manager starts.
//
// For traces (the headless player): SetPanelObserver is told the panel's name, "start", "inGame",
// "win" or "fail", each time a show operation runs, after the switch; currentPanel() is the name of the
// panel the last show operation put up, or "" before any (and again once the manager that showed it
// is destroyed). One observer at a time; an empty function removes it.
//
// One per scene: a newer manager replaces (destroys) the older manager component; its panels stay.
#pragma once

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

namespace OrvikGUI {

class UIManager : public engine::Behaviour {
  public:
    static engine::Ref<UIManager> instance;
    /// Score of the finished run, shown on the score card.
    static float totalScore;
    /// Stars earned by the finished run.
    static float totalStar;

    /// Full-screen background behind the fail panel.
    engine::Ref<engine::GameObject> blackBG;
    /// Full-screen background behind the win panel.
    engine::Ref<engine::GameObject> whiteBG;
    engine::Ref<engine::GameObject> inGamePanel;
    engine::Ref<engine::GameObject> failPanel;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> startPanel;

    void ShowStartPanel();
    void ShowInGamePanel();
    void ShowWinPanel();
    void ShowFailPanel();
    /// Both totals back to 0.
    void ClearData();

    /// Told the name of each panel shown (see the file comment).
    static void SetPanelObserver(std::function<void(const char* panel)> observer);
    /// The panel shown last: "start", "inGame", "win", "fail", or "" before any.
    static const char* currentPanel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowBlackBG();
    void ShowWhiteBG();
    void HideBG();
    void SetPanels(bool start, bool inGame, bool fail, bool win);
    void Shown(const char* panel);
};

}  // namespace OrvikGUI
