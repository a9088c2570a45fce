// Shared set-up for the panel tests: a UIManager over its six screen objects, and a trace of the
// panels it shows.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/gui/ui_manager.h"
#include "platform/scene/game_object.h"
#include "tests/support/hook_recorder.h"
#include "tests/support/test_world.h"

namespace gui_test {

class PanelFixture : public ::testing::Test {
  protected:
    engine::Trace hooks;  // before the world: its teardown still records
    engine::TestWorld world;
    std::vector<std::string> shown;  // what the observer was told, with markers tests add

    engine::GameObject* blackBG = nullptr;
    engine::GameObject* whiteBG = nullptr;
    engine::GameObject* startPanel = nullptr;
    engine::GameObject* inGamePanel = nullptr;
    engine::GameObject* failPanel = nullptr;
    engine::GameObject* winPanel = nullptr;

    void SetUp() override {
        OrvikGUI::UIManager::SetPanelObserver([this](const char* panel) { shown.push_back(panel); });
        MakeScreens();
    }
    void TearDown() override { OrvikGUI::UIManager::SetPanelObserver({}); }

    /// A fresh world with fresh screens and an empty trace, for one row of a table.
    void Restart() {
        world.Restart();
        hooks.clear();
        shown.clear();
        MakeScreens();
    }

    /// A manager over the six screens; it shows the start panel at the next frame.
    OrvikGUI::UIManager& MakeManager(const std::string& name = "UI Manager") {
        auto& manager = world.Create(name).AddComponent<OrvikGUI::UIManager>();
        manager.blackBG = blackBG;
        manager.whiteBG = whiteBG;
        manager.startPanel = startPanel;
        manager.inGamePanel = inGamePanel;
        manager.failPanel = failPanel;
        manager.winPanel = winPanel;
        return manager;
    }

    /// Which of the six are active, in the order black, white, start, in game, fail, win ("10" ...).
    std::string Active() const {
        std::string flags;
        for (const engine::GameObject* go : {blackBG, whiteBG, startPanel, inGamePanel, failPanel, winPanel})
            flags += go->activeSelf() ? '1' : '0';
        return flags;
    }

    std::string Shown() const {
        std::string out;
        for (const std::string& s : shown)
            out += (out.empty() ? "" : " ") + s;
        return out;
    }

    /// How often `label` has been enabled.
    int Enables(const std::string& label) const {
        int count = 0;
        for (const std::string& h : hooks)
            count += h == label + ".OnEnable";
        return count;
    }

  private:
    void MakeScreens() {
        blackBG = &Screen("Black BG");
        whiteBG = &Screen("White BG");
        startPanel = &Screen("Start Panel");
        inGamePanel = &Screen("In Game Panel");
        failPanel = &Screen("Fail Panel");
        winPanel = &Screen("Win Panel");
    }
    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject& go = world.Create(name);
        go.AddComponent<engine::HookRecorder>(hooks, name);
        return go;
    }
};

}  // namespace gui_test
