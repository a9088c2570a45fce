// Shared set-up for the level-flow tests: a scratch content folder with a build list, and a
// world whose scene loads run through the real loader.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "platform/content/scene_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace flow_test {

class FlowFixture : public ::testing::Test {
  protected:
    void SetUp() override { RegisterGameComponents(); }

    /// Writes the scenes and makes them the build list, in order.
    void Build(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::vector<std::string> paths;
        for (const auto& [path, text] : scenes) {
            content.Write(path, text);
            paths.push_back(path);
        }
        engine::SceneManager::SetBuildList(paths);
    }

    /// Loads build index 0 as the game does at launch and lets the flow settle.
    void Launch() {
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        world.Step(3);
    }

    int ActiveIndex() const { return engine::SceneManager::activeScene().buildIndex; }

    /// The names of the root objects, to see what a load left behind.
    std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        for (engine::GameObject* root : world.world().RootObjects())
            names.push_back(root->name);
        return names;
    }

    static std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

    engine::testing::ContentFolder content;
    engine::TestWorld world;
};

}  // namespace flow_test
