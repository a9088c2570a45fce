/*
 * Shows a text by fading it in while it rises, and samples its alpha and local position along the
 * way. The start position is recorded when the component starts, so the text is placed before the
 * fixture's first step; each show then begins from that position and ends 2 units higher after 0.2
 * s.
 */
#include "game/feedback/rank_label.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

class RankLabelTest : public ::testing::Test {
  protected:
    RankLabelTest() {
        textGo.transform().SetParent(&labelGo.transform(), false);
        textGo.transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.5f));
        label.textMesh = &text;
        world.Step();  // Start records the text's local position
    }

    float LocalY() const { return textGo.transform().localPosition().y; }

    engine::TestWorld world{0.05f};
    engine::GameObject& labelGo = world.Create("Label");
    engine::GameObject& textGo = world.Create("Text");
    engine::TextMesh& text = textGo.AddComponent<engine::TextMesh>();
    RankLabel& label = labelGo.AddComponent<RankLabel>();
};

TEST_F(RankLabelTest, ShowFadesInWhileItRisesThenStaysShown) {
    EXPECT_EQ(label.startPos, glm::vec3(0.0f, 1.0f, 0.5f));
    label.Show();
    EXPECT_EQ(text.color.a, 0.0f);
    world.StepSeconds(0.1);
    EXPECT_NEAR(text.color.a, 0.5f, 1e-3f);                       // linear
    // Halfway through the 0.2 s the eased share is 1 - 0.5 cubed = 0.875, which puts the text at 1
    // + 2 x 0.875 = 2.75.
    EXPECT_NEAR(LocalY(), 1.0f + 2.0f * (1.0f - 0.125f), 1e-3f);  // ease-out-cubic at one half
    world.StepSeconds(0.1);
    EXPECT_EQ(text.color.a, 1.0f);
    EXPECT_FLOAT_EQ(LocalY(), 3.0f);
    world.StepSeconds(5.0);  // nothing hides it
    EXPECT_EQ(text.color.a, 1.0f);
    EXPECT_FLOAT_EQ(LocalY(), 3.0f);
    EXPECT_EQ(textGo.transform().localPosition().z, 0.5f);
}

TEST_F(RankLabelTest, ShowingAgainSnapsBackAndReplaysTheRise) {
    for (const float interruptAt : {0.1f, 0.5f}) {  // mid-rise and after it
        SCOPED_TRACE(interruptAt);
        label.Show();
        world.StepSeconds(interruptAt);
        // Starting again from the current height would end near 4.75 or at 5, not at 3.
        label.Show();
        EXPECT_EQ(text.color.a, 0.0f);
        EXPECT_EQ(textGo.transform().localPosition(), label.startPos);
        world.StepSeconds(0.2);
        EXPECT_EQ(text.color.a, 1.0f);
        EXPECT_FLOAT_EQ(LocalY(), 3.0f);  // risen by 2 from startPos, not from where it was
    }
}

TEST_F(RankLabelTest, TheRiseIsLocalSoTheLabelCanBePlacedAnywhere) {
    labelGo.transform().SetPosition(glm::vec3(4.0f, 0.0f, 20.0f));
    label.Show();
    world.StepSeconds(0.2);
    // The label's (4, 0, 20) plus the text's risen local (0, 3, 0.5) gives (4, 3, 20.5).
    EXPECT_NEAR(textGo.transform().position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(textGo.transform().position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(textGo.transform().position().z, 20.5f, 1e-5f);
}

}  // namespace
