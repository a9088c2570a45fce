// The road of one run, end to end, on the real level kit: first touch, cuts, a fever, a wall in
// fever flung away, the finish, the totals and both analytics reports.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/built_in_components.h"
#include "core/event_bus.h"
#include "game/feedback/fever_bar.h"
#include "game/flow/score_manager.h"
#include "game/gui/ui_manager.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "platform/analytics/analytics.h"
#include "platform/content/scene_loader.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"

namespace {

// Three blocks, a wall the fever will meet, and the finish.
const char* kStoryLevel = R"({"objects": [
  {"prefab": "prefabs/level_kit.json", "name": "Level Kit"},
  {"name": "Track", "static": true, "transform": {"position": [0, -0.5, 25], "scale": [5, 1, 60]},
   "components": [{"type": "BoxCollider"}]},
  {"prefab": "prefabs/soap/bar_pink.json", "name": "Soap 1", "transform": {"position": [0, 0, 6]}},
  {"prefab": "prefabs/soap/bar_mint.json", "name": "Soap 2", "transform": {"position": [0, 0, 9]}},
  {"prefab": "prefabs/soap/bar_sky.json", "name": "Soap 3", "transform": {"position": [0, 0, 12]}},
  {"prefab": "prefabs/walls/plain.json", "name": "Wall", "transform": {"position": [0, 1.25, 24]}},
  {"prefab": "prefabs/finish.json", "name": "Finish", "transform": {"position": [0, 0, 45]}}
]})";

class RunStoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterBuiltInComponents();
        ASSERT_TRUE(engine::LoadAssetLibrary("assets.json").ok());
        LeanEventBus::SetDispatchObserver(
            [this](LeanEvent e, const std::any&) { events.push_back(LeanEventName(e)); });
        const auto loaded =
            engine::LoadSceneDocument(nlohmann::ordered_json::parse(kStoryLevel), "story.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        world.Step();
    }

    long Count(const std::string& name) const { return std::count(events.begin(), events.end(), name); }
    template <class T>
    T& Find() {
        T* found = world.world().FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The first object called `name`, anywhere in the scene.
    engine::GameObject* Named(const std::string& name) {
        std::vector<engine::Transform*> open;
        for (engine::GameObject* root : world.world().RootObjects())
            open.push_back(&root->transform());
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name == name) return t->gameObject();
            for (int i = 0; i < t->childCount(); ++i)
                open.push_back(t->GetChild(i));
        }
        return nullptr;
    }

    std::vector<std::string> events;
    engine::TestWorld world;
};

TEST_F(RunStoryTest, FirstTouchCutsFeverWallFinishAndReports) {
    // 1. Loaded: the start panel, score 0, controller and movement waiting, the knife raised.
    PlayerController& controller = Find<PlayerController>();
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "start");
    EXPECT_EQ(ScoreManager::totalScore, 0);
    EXPECT_FALSE(controller.enabled());
    const engine::GameObject& player = controller.gameObject();
    const float startZ = player.transform().position().z;

    // 2. The first touch starts the run, reports it and shows the in-game panel.
    world.Down({540, 700});
    world.Step();
    EXPECT_EQ(Count("LevelStart"), 1);
    EXPECT_TRUE(controller.enabled());
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "inGame");
    ASSERT_FALSE(engine::Analytics::Reports().empty());
    EXPECT_EQ(engine::Analytics::Reports().front().event, "game_started");

    // 3-5. Holding, the player moves along +z and the knife cuts the first block's pieces, each
    // filling the bar by 0.002. The bar is charged most of the way here so the story reaches fever.
    FeverBar::Add(0.97f);
    world.StepSeconds(1.5);
    EXPECT_NEAR(player.transform().position().z - startZ, 7.0f * 1.5f, 0.3f);
    EXPECT_GT(Count("Sliced"), 10);
    EXPECT_GE(Count("FirstSlice"), 1);
    EXPECT_EQ(ScoreManager::totalScore, Count("Sliced"));
    ASSERT_TRUE(FeverBar::hasFever);

    // 6. The release starts a fever: faster, zoomed out, speed lines; the bar drains.
    world.Up();
    world.Step();
    EXPECT_EQ(Count("EnterFever"), 1);
    EXPECT_TRUE(controller.inFever());
    EXPECT_FLOAT_EQ(Find<PlayerMovement>().speed, 12.0f);

    // 7. In fever the wall is flung up instead of failing the run.
    engine::GameObject* wall = Named("Wall");
    ASSERT_NE(wall, nullptr);
    float highest = wall->transform().position().y;
    for (int frame = 0; frame < 90; ++frame) {
        world.Step();
        highest = std::max(highest, wall->transform().position().y);
    }
    EXPECT_EQ(Count("LevelFail"), 0);
    // Released and knocked up well above where it stood.
    EXPECT_EQ(wall->GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_GT(highest, 5.0f);
    world.StepSeconds(1.0);
    EXPECT_GE(Count("ExitFever"), 1);
    EXPECT_FLOAT_EQ(Find<PlayerMovement>().speed, 7.0f);

    // 8. The finish: confetti, LevelComplete, totals, the finished report; the win panel 0.5 s later.
    const int cut = ScoreManager::totalScore;
    world.StepSeconds(3.5);
    ASSERT_EQ(Count("LevelComplete"), 1);
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalScore, static_cast<float>(cut));
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalStar, 3.0f);
    ASSERT_EQ(engine::Analytics::Reports().size(), 2u);
    EXPECT_EQ(engine::Analytics::Reports().back().event, "game_finished");
    EXPECT_FLOAT_EQ(*engine::Analytics::Reports().back().score, static_cast<float>(cut));
    EXPECT_FALSE(controller.enabled());
    world.StepSeconds(0.6);
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "win");
}

}  // namespace
