// The first level played to its end by the bot, in both level flows: the distance display follows the
// player to the finish, the score card reads the pieces cut, and its three stars pop in 0.7 s after
// the win panel.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/built_in_components.h"
#include "core/event_bus.h"
#include "game/feedback/blip.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/star_ui.h"
#include "game/gui/ui_manager.h"
#include "game/knife/player_controller.h"
#include "platform/content/scene_manager.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/shapes/shapes.h"
#include "platform/time/time.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

using OrvikGUI::DistanceProgressManager;

class FinishedLevelTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        RegisterBuiltInComponents();
        ASSERT_TRUE(engine::LoadAssetLibrary("assets.json").ok());
        LeanEventBus::SetDispatchObserver([this](LeanEvent e, const std::any&) {
            if (e == Sliced) ++cut;
            if (e == LevelComplete) completed = true;
        });
        // From the start-up scene, as the game starts: it loads the first level.
        ASSERT_TRUE(engine::SceneManager::ReadBuildList(GetParam()));
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        for (int frame = 0; frame < 10 && manager == nullptr; ++frame) {
            world.Step();
            manager = world.world().FindObjectOfType<DistanceProgressManager>();
        }
        player = world.world().FindObjectOfType<PlayerController>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { LeanEventBus::SetDispatchObserver(nullptr); }

    /// One frame with the bot at the finger.
    void Frame() {
        bot.Step(world.headless().hostTime());
        world.Step();
    }
    float Fill() const { return manager->progressBar->fill; }
    float MarkerX(const engine::Ref<OrvikGUI::DistanceIndicator>& indicator) const {
        return indicator->indicator->position().x;
    }
    /// Where a marker stands for `value`, from its two end markers.
    float ExpectedX(const engine::Ref<OrvikGUI::DistanceIndicator>& indicator, float value) const {
        const float low = indicator->xMin->position().x, high = indicator->xMax->position().x;
        return low + (high - low) * value;
    }
    float PlayerProgress() const {
        const auto& measure = *manager->distanceProgress;
        const float z = player->transform().position().z;
        const float start = measure.startPos->position().z, end = measure.endPos->position().z;
        return (z - start) / (end - start);
    }

    engine::TestWorld world;
    Autoplay bot;
    DistanceProgressManager* manager = nullptr;
    PlayerController* player = nullptr;
    int cut = 0;
    bool completed = false;
};

TEST_P(FinishedLevelTest, TheDistanceDisplayFollowsThePlayerToTheFinish) {
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(manager->progressBar->rightNode->activeSelf());
    float last = 0.0f;
    bool checkedHalfWay = false;
    for (int frame = 0; frame < 60 * 60 && !completed; ++frame) {
        Frame();
        EXPECT_GE(Fill(), last);  // the player only moves on
        last = Fill();
        if (!checkedHalfWay && PlayerProgress() >= 0.5f) {
            checkedHalfWay = true;
            EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "inGame");
            // The display may show the previous physics step: 7 units/s for 0.02 s of the course.
            EXPECT_NEAR(Fill(), PlayerProgress(), 0.01f);
            EXPECT_FLOAT_EQ(manager->progressBar->fillBar->fillAmount(), Fill());
            EXPECT_NEAR(MarkerX(manager->progressIndicator), ExpectedX(manager->progressIndicator, Fill()),
                        1e-3f);
            EXPECT_NEAR(MarkerX(manager->nearEndIndicator), ExpectedX(manager->nearEndIndicator, Fill()),
                        1e-3f);
            EXPECT_FALSE(manager->progressBar->rightNode->activeSelf());
            // The markers slide along the bar: the player's on it, the best one just above it.
            const float barY = manager->progressIndicator->xMin->position().y;
            EXPECT_EQ(manager->progressIndicator->indicator->position().y, barY);
            EXPECT_GT(manager->nearEndIndicator->indicator->position().y, barY);
        }
    }
    ASSERT_TRUE(completed);
    EXPECT_TRUE(checkedHalfWay);
    // The player stops where its collider meets the finish line, a little before the line itself.
    EXPECT_GT(Fill(), 0.97f);
    EXPECT_LT(Fill(), 1.0f);
    EXPECT_NEAR(MarkerX(manager->progressIndicator), ExpectedX(manager->progressIndicator, Fill()), 1e-3f);
    EXPECT_GT(MarkerX(manager->progressIndicator), ExpectedX(manager->progressIndicator, 0.97f));
}

TEST_P(FinishedLevelTest, TheScoreCardReadsThePiecesCutAndItsStarsPopInAfterSevenTenths) {
    for (int frame = 0; frame < 60 * 60 && std::string(OrvikGUI::UIManager::currentPanel()) != "win"; ++frame)
        Frame();
    ASSERT_STREQ(OrvikGUI::UIManager::currentPanel(), "win");
    const double shownAt = engine::Time::time();  // the panel came up during this frame
    auto* card = world.world().FindObjectOfType<OrvikGUI::CardUI>();
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->stars.size(), 3u);
    EXPECT_GT(cut, 0);
    EXPECT_EQ(card->scoreLabel->text, "SCORE " + std::to_string(cut));

    auto runTo = [&](double secondsAfter) {
        while (engine::Time::time() < shownAt + secondsAfter - 1e-6)
            Frame();
    };
    auto scales = [&] {
        std::vector<float> x;
        for (const auto& star : card->stars)
            x.push_back(star->starCore->localScale().x);
        return x;
    };
    runTo(0.68);
    EXPECT_EQ(scales(), std::vector<float>(3, 0.0f));
    runTo(0.73);
    for (float x : scales())
        EXPECT_GT(x, 0.0f);
    runTo(1.12);  // 0.4 s of growth after the pop-in, before the bot taps the next button
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "win");
    for (const auto& star : card->stars)
        EXPECT_EQ(star->starCore->localScale(), glm::vec3(1.0f));
}

TEST_P(FinishedLevelTest, TheRingFlashesAheadOfThePlayerAndTheLabelRisesAtIt) {
    auto* feedback = world.world().FindObjectOfType<PositiveFeedback>();
    ASSERT_NE(feedback, nullptr);
    int firstCuts = 0, lastCuts = 0;
    glm::vec3 atFirst{0.0f}, atLast{0.0f};  // the player when the block's events were raised
    LeanEventBus::SetDispatchObserver([&](LeanEvent e, const std::any&) {
        if (e == FirstSlice && ++firstCuts == 1) atFirst = player->transform().position();
        if (e == AllSlice && ++lastCuts == 1) atLast = player->transform().position();
    });
    while (lastCuts == 0 && engine::Time::time() < 30.0)
        Frame();
    ASSERT_EQ(firstCuts, 1);
    const engine::Disc& ring = *feedback->blip->disc;
    EXPECT_EQ(ring.transform().position(), atFirst + glm::vec3(0.0f, 0.0f, 1.5f));
    EXPECT_GT(ring.radius, 0.0f);
    for (int frame = 0; frame < 15; ++frame)  // the 0.2 s rise
        Frame();
    const engine::TextMesh& text = *feedback->rankLabel->textMesh;
    EXPECT_EQ(text.color.a, 1.0f);
    const glm::vec3 label = text.transform().position();
    // The label was put at the player at the last cut and rides on with it, so it keeps its place
    // on screen; the text sits at its own place inside it, raised by 2.
    const glm::vec3 now = player->transform().position();
    EXPECT_GT(now.z, atLast.z + 1.0f);
    EXPECT_EQ(feedback->rankLabel->transform().position(), now);
    const glm::vec3 startPos = feedback->rankLabel->startPos;
    EXPECT_NEAR(label.x, now.x + startPos.x, 1e-4f);
    EXPECT_NEAR(label.z, now.z + startPos.z, 1e-4f);
    EXPECT_NEAR(label.y, now.y + startPos.y + 2.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BothFlows, FinishedLevelTest,
                         ::testing::Values("build.json", "build_templates.json"), [](const auto& info) {
                             return info.index == 0 ? std::string("SceneFlow") : "TemplateFlow";
                         });

}  // namespace
