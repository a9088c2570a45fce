/*
 * Plays the score card's entrance and the stars' pop-in on a simulated clock and samples positions
 * and scales at chosen moments. Build makes an inactive card with its label and stars, and Show
 * sets the static totals and then activates it, which starts the entrance. The card shows the
 * earned stars after a delay, so the tests step time to either side of that delay and of the tween
 * ends. Two tests switch the card off and on midway to fix how old and new tweens overlap.
 */
#include "game/gui/card_ui.h"

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include "game/gui/star_ui.h"
#include "game/gui/ui_manager.h"
#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using glm::vec3;

// Compares each axis by itself, so a failure names the axis; it serves for positions as well as
// scales.
void ExpectScale(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CardUITest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject* cardObject = nullptr;
    engine::Text* label = nullptr;
    OrvikGUI::CardUI* card = nullptr;
    std::vector<OrvikGUI::StarUI*> stars;
    std::vector<engine::Transform*> cores;

    using CardUI = OrvikGUI::CardUI;

    /// An inactive card with `count` stars, its references set; Show() activates it.
    void Build(int count) {
        cardObject = &world.Create("Card");
        // The card must be inactive before CardUI is added, or its enable would run with no label,
        // stars or totals set.
        cardObject->SetActive(false);
        label = &world.Create("Label").AddComponent<engine::Text>();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& starObject = world.Create("Star");
            engine::GameObject& core = world.Create("Core");
            core.transform().SetParent(&starObject.transform());
            auto& star = starObject.AddComponent<OrvikGUI::StarUI>();
            star.starCore = &core.transform();
            stars.push_back(&star);
            cores.push_back(&core.transform());
        }
        card = &cardObject->AddComponent<CardUI>();
        card->scoreLabel = label;
        for (OrvikGUI::StarUI* star : stars)
            card->stars.push_back(star);
        world.Step();  // the stars start (hidden)
    }

    // The totals have to be written before the activation, because the enable reads them: the
    // label is already right before another frame runs.
    void Show(float score, float starCount) {
        OrvikGUI::UIManager::totalScore = score;
        OrvikGUI::UIManager::totalStar = starCount;
        cardObject->SetActive(true);
    }

    vec3 CardScale() const { return cardObject->transform().localScale(); }
};

TEST_F(CardUITest, AnEnableWritesTheScoreAndFliesInFromBelowTheScreen) {
    Build(3);
    Show(12.0f, 3.0f);
    EXPECT_EQ(label->text, "SCORE 12");
    EXPECT_EQ(cardObject->transform().localPosition(),
              vec3(0.0f, -2.0f * static_cast<float>(engine::Screen::height()), 0.0f));
    world.StepSeconds(0.1);
    // 0.4 * 2.5 = 1, so the stretch keeps the product of X and Y that the card started with.
    ExpectScale(CardScale(), {0.4f, 2.5f, 1.0f});  // snapped thin and tall
    world.StepSeconds(1.3);
    ExpectScale(CardScale(), {1.0f, 1.0f, 1.0f});
    ExpectScale(cardObject->transform().localPosition(), card->endPos);
    EXPECT_EQ(card->endPos, vec3(0.0f));
}

TEST_F(CardUITest, TheScoreLineUsesTheShortestNumberForm) {
    EXPECT_EQ(CardUI::ScoreText(0.0f), "SCORE 0");
    EXPECT_EQ(CardUI::ScoreText(12.0f), "SCORE 12");
    // Large whole numbers must stay in plain digits with no exponent, and whole values carry no
    // ".0".
    EXPECT_EQ(CardUI::ScoreText(1234567.0f), "SCORE 1234567");
    EXPECT_EQ(CardUI::ScoreText(10000000.0f), "SCORE 10000000");
    EXPECT_EQ(CardUI::ScoreText(2.5f), "SCORE 2.5");
}

TEST_F(CardUITest, EarnedStarsPopInAfterTheDelayAndTheRestStayHidden) {
    struct Row {
        float totalStar;
        std::vector<bool> shown;
    };
    // The star at index i is expected when i is below the total. A total of 2.5 shows 0, 1 and 2,
    // so a part of a star counts as a whole one.
    const Row rows[] = {
        {0.0f, {false, false, false, false}},
        {2.5f, {true, true, true, false}},
        {3.0f, {true, true, true, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.totalStar);
        // The restart drops the old objects, so the pointers kept in both vectors must be cleared
        // before Build appends new ones.
        world.Restart();
        stars.clear();
        cores.clear();
        Build(4);
        Show(5.0f, row.totalStar);
        // 0.65 s is still inside the 0.7 s delay, so even earned stars have to be at zero scale.
        world.StepSeconds(0.65);
        for (engine::Transform* core : cores)
            EXPECT_EQ(core->localScale(), vec3(0.0f));
        world.StepSeconds(0.55);  // 0.7 s delay and the 0.4 s pop
        for (size_t i = 0; i < cores.size(); ++i)
            ExpectScale(cores[i]->localScale(), row.shown[i] ? vec3(1.0f) : vec3(0.0f));
    }
}

TEST_F(CardUITest, AnEnableDuringTheSpringStretchesFromTheDistortedScale) {
    Build(0);
    Show(1.0f, 0.0f);
    world.StepSeconds(0.35);  // the elastic spring is under way
    cardObject->SetActive(false);
    const vec3 distorted = CardScale();
    // Makes sure the card was caught while its product was clearly off 1; otherwise the final
    // check could not tell a kept product from a reset one.
    ASSERT_GT(std::abs(distorted.x * distorted.y - 1.0f), 0.05f);
    cardObject->SetActive(true);
    // The new entrance targets X 0.4 and then X 1, keeping the product of X and Y it finds.
    const float area = distorted.x * distorted.y;
    // The old spring keeps running beside the new tweens; the new one ends last.
    world.StepSeconds(2.0);
    // X ends at 1, so Y ends at the product found on enable: a card caught at 0.5 by 2.2 would
    // finish at 1 by 1.1.
    ExpectScale(CardScale(), {1.0f, area, 1.0f}, 1e-3f);
    EXPECT_EQ(label->text, "SCORE 1");
}

TEST_F(CardUITest, APendingPopInSurvivesALaterHide) {
    Build(1);
    Show(3.0f, 1.0f);
    // The star is due at 0.7 s, so at 0.5 s its pop-in is still waiting when the card goes off.
    world.StepSeconds(0.5);
    cardObject->SetActive(false);
    OrvikGUI::UIManager::totalStar = 0.0f;
    cardObject->SetActive(true);  // hides the star
    EXPECT_EQ(cores[0]->localScale(), vec3(0.0f));
    // This reaches 1.2 s after the first Show, past 0.7 + 0.4 = 1.1 s, so the first pop-in has
    // finished although the new total is 0.
    world.StepSeconds(0.7);
    ExpectScale(cores[0]->localScale(), vec3(1.0f));
}

class StarUITest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // Both references are made from `world`, so it must stay declared above them.
    engine::GameObject& core = world.Create("Core");
    OrvikGUI::StarUI& star = world.Create("Star").AddComponent<OrvikGUI::StarUI>();
};

TEST_F(StarUITest, ItStartsHiddenAndShowSpinsAFullTurnWhileGrowing) {
    EXPECT_FLOAT_EQ(star.showDelay, 0.7f);
    // The core has to be set before the first step, because that is when the star hides it.
    star.starCore = &core.transform();
    world.Step();
    EXPECT_EQ(core.transform().localScale(), vec3(0.0f));
    star.Show();
    world.StepSeconds(0.2);
    // 0.2 s is half of the 0.4 s growth, hence a scale near 0.5.
    EXPECT_NEAR(core.transform().localScale().x, 0.5f, 0.05f);
    EXPECT_GT(std::abs(core.transform().localEulerAngles().z), 10.0f);
    world.StepSeconds(0.25);
    ExpectScale(core.transform().localScale(), vec3(1.0f));
    // A quaternion and its negative are the same rotation, so an absolute dot product of 1 with
    // the identity means the turn came full circle.
    EXPECT_NEAR(std::abs(glm::dot(core.transform().localRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

}  // namespace
