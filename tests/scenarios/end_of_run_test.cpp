// The first moments after a run ends, on the real level kit and the shipped levels: a wall hit
// stops the world, shakes the view and only then shows the fail panel, which says how far the run
// got; a finished level frames its win card over open track and sky, not over the finish banner.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/built_in_components.h"
#include "core/event_bus.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "game/gui/distance_progress.h"
#include "game/gui/ui_manager.h"
#include "platform/camera/camera.h"
#include "platform/content/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

class EndOfRunTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        RegisterBuiltInComponents();
        ASSERT_TRUE(engine::LoadAssetLibrary("assets.json").ok());
        LeanEventBus::SetDispatchObserver([this](LeanEvent e, const std::any&) {
            if (e == LevelFail) failed = true;
            if (e == LevelComplete) completed = true;
        });
        ASSERT_TRUE(engine::SceneManager::ReadBuildList(GetParam()));
    }
    void TearDown() override { LeanEventBus::SetDispatchObserver(nullptr); }

    void Launch(int level) {
        engine::Prefs::SetInt("LevelProgress", level);
        engine::Prefs::SetInt("Level Idx Pref", level - 1);
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        world.Step(4);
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
    std::string Panel() const { return OrvikGUI::UIManager::currentPanel(); }

    engine::TestWorld world;
    bool failed = false;
    bool completed = false;
};

TEST_P(EndOfRunTest, AWallHitStopsTheWorldShakesTheViewThenTheFailPanelSaysHowFarTheRunGot) {
    Launch(2);
    world.Down({540, 700});  // held from the first touch: the knife meets level 2's first wall
    for (int frame = 0; frame < 60 * 20 && !failed; ++frame)
        world.Step();
    ASSERT_TRUE(failed);
    engine::GameObject* failPanel = Named("Fail Panel");
    ASSERT_NE(failPanel, nullptr);
    EXPECT_EQ(Panel(), "fail");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);              // the hit-stop
    EXPECT_EQ(failPanel->transform().localScale().x, 0.0f);  // the panel waits for it
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 still = camera->transform().position();
    world.StepSeconds(0.1);
    EXPECT_EQ(camera->transform().position(), still);  // nothing moves while time stands still
    float shook = 0.0f;
    for (int frame = 0; frame < 18; ++frame) {
        world.Step();
        shook = std::max(shook, glm::distance(camera->transform().position(), still));
    }
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(shook, 0.05f);
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(failPanel->transform().localScale().x, 1.0f);

    // It says how far the run got, as the distance display measured it.
    auto* display = world.world().FindObjectOfType<OrvikGUI::DistanceProgressManager>();
    ASSERT_NE(display, nullptr);
    const int percent = static_cast<int>(display->progressBar->fill * 100.0f);
    EXPECT_GT(percent, 20);
    EXPECT_EQ(Named("Distance")->GetComponent<engine::Text>()->text,
              std::to_string(percent) + "% OF THE WAY");
    // And no word of the run hangs over it.
    auto* feedback = world.world().FindObjectOfType<PositiveFeedback>();
    EXPECT_EQ(feedback->rankLabel->textMesh->color.a, 0.0f);
}

TEST_P(EndOfRunTest, TheWinCardStandsOverOpenTrackAndSkyNotTheFinishBanner) {
    Launch(1);
    Autoplay bot;
    engine::SceneManager::AddSceneLoadedListener([&bot](const engine::Scene&) { bot.OnSceneLoaded(); });
    for (int frame = 0; frame < 60 * 90 && Panel() != "win"; ++frame) {
        bot.Step(world.headless().hostTime());
        world.Step();
    }
    ASSERT_EQ(Panel(), "win");
    world.StepSeconds(1.0);  // the card has flown in and the view has come to rest
    engine::GameObject* banner = Named("Banner");
    ASSERT_NE(banner, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The card covers the middle of the screen: x 0.1..0.9, y 0.41..0.75 of the view.
    const glm::mat4 toWorld = banner->transform().localToWorldMatrix();
    bool inFront = false;
    glm::vec2 low(1e9f), high(-1e9f);
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}) {
        const glm::vec3 at = camera->WorldToViewportPoint(glm::vec3(toWorld * glm::vec4(corner, 0.0f, 1.0f)));
        if (at.z <= 0.0f) continue;
        inFront = true;
        low = glm::min(low, glm::vec2(at));
        high = glm::max(high, glm::vec2(at));
    }
    const bool overCard = inFront && high.x > 0.1f && low.x < 0.9f && high.y > 0.41f && low.y < 0.75f;
    EXPECT_FALSE(overCard) << "banner on screen at x " << low.x << ".." << high.x << ", y " << low.y << ".."
                           << high.y;
}

INSTANTIATE_TEST_SUITE_P(BothFlows, EndOfRunTest, ::testing::Values("build.json", "build_templates.json"),
                         [](const auto& info) {
                             return info.index == 0 ? std::string("SceneFlow") : "TemplateFlow";
                         });

}  // namespace
