/*
 * Shows a panel that moves a hand toward a marker in an endless eased stroke, and samples the
 * hand's position at chosen times. Enabling the panel fixes the stroke's start and end, so the
 * tests move the marker or toggle the panel to see which positions count. The instruction text is
 * copied to the labels by a separate call.
 */
#include "game/gui/start_panel.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using OrvikGUI::StartPanel;

// Ease-out-sine at half time.
const float kHalfway = std::sin(3.14159265f / 4.0f);

class StartPanelTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::GameObject& panelObject = world.Create("Start Panel");
    engine::GameObject& hand = world.Create("Hand");
    engine::GameObject& end = world.Create("Hand End");
    StartPanel* panel = nullptr;

    // The panel is inactive while its fields are filled in, so the first enable already sees the
    // hand, the marker and the duration.
    void SetUp() override {
        end.transform().SetLocalPosition({10, 0, 0});
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<StartPanel>();
        panel->hand = &hand.transform();
        panel->handEndPos = &end.transform();
        panel->moveDuration = 1.0f;
    }
    float HandX() const { return hand.transform().position().x; }
};

TEST_F(StartPanelTest, TheHandStrokesTowardTheMarkerAndStartsOverEndlessly) {
    panelObject.SetActive(true);
    // Had the new position been used, the hand would be near 70 at half time instead of 7.07.
    end.transform().SetLocalPosition({99, 0, 0});  // read when enabled, not later
    world.StepSeconds(0.5);
    EXPECT_NEAR(HandX(), 10 * kHalfway, 0.01f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(HandX(), 0.0f, 0.01f);  // back at the start of the next stroke
    // 31.5 s in total: 31 whole strokes and half of the next.
    world.StepSeconds(30.5);
    EXPECT_NEAR(HandX(), 10 * kHalfway, 0.01f);
}

TEST_F(StartPanelTest, ShowingThePanelAgainRestartsTheStrokeFromWhereTheHandIs) {
    panelObject.SetActive(true);
    world.StepSeconds(0.5);
    panelObject.SetActive(false);
    const float from = HandX();
    panelObject.SetActive(true);
    world.StepSeconds(0.5);
    // The hand starts at about 7.07, so half time is 7.07 + 2.93 * 0.707, about 9.14.
    EXPECT_NEAR(HandX(), from + (10 - from) * kHalfway, 0.01f);
    // A stroke left over from the first showing would make this 2.
    EXPECT_EQ(engine::TweenEngine::RunningCount(), 1);
}

TEST_F(StartPanelTest, SetTextPutsTheInstructionOnBothLabelsAndOnlyWhenAsked) {
    auto& text1 = world.Create("Text 1").AddComponent<engine::Text>();
    auto& text2 = world.Create("Text 2").AddComponent<engine::Text>();
    panel->text1 = &text1;
    panel->text2 = &text2;
    panel->text = "HOLD TO CUT";
    panelObject.SetActive(true);
    world.Step();
    EXPECT_EQ(text1.text, "");
    panel->SetText();
    EXPECT_EQ(text1.text, "HOLD TO CUT");
    EXPECT_EQ(text2.text, "HOLD TO CUT");
}

}  // namespace
