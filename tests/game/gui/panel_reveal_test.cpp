/*
 * Activates a hidden panel in a simulated world and samples its scale and graphic alphas while the
 * reveal runs. The fixture places a button label under the panel, so the fade is also checked on a
 * child. The tests cover the delayed pop to the authored scale, the fade under a zero time scale,
 * and a second showing that starts over.
 */
#include "game/gui/panel_reveal.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using OrvikGUI::PanelReveal;

// Returns the same object, so the panel can be deactivated inside a member initializer, before any
// component is added to it.
engine::GameObject& Hidden(engine::GameObject& go) {
    go.SetActive(false);
    return go;
}

class PanelRevealTest : public ::testing::Test {
  protected:
    // Runs after the member initializers below, so the objects exist. The reveal ends at 0.4 + 0.3
    // = 0.7 s.
    PanelRevealTest() {
        panel.transform().SetLocalScale(glm::vec3(2.0f));
        button.transform().SetParent(&panel.transform(), false);
        image.color.a = 0.6f;
        reveal.delay = 0.4f;
        reveal.duration = 0.3f;
    }
    float Scale() const { return panel.transform().localScale().x; }

    // Declared first because the members after it are created from this world.
    engine::TestWorld world{0.01f};
    // Authored hidden, as the end panels are: the reveal first wakes when the panel comes up.
    engine::GameObject& panel = Hidden(world.Create("Fail Panel"));
    engine::ProceduralImage& image = panel.AddComponent<engine::ProceduralImage>();
    engine::GameObject& button = world.Create("Button");
    engine::Text& label = button.AddComponent<engine::Text>();
    PanelReveal& reveal = panel.AddComponent<PanelReveal>();
};

TEST_F(PanelRevealTest, APanelThatComesUpWaitsThenPopsInToItsOwnSize) {
    reveal.fromScale = 0.0f;
    panel.SetActive(true);
    EXPECT_EQ(Scale(), 0.0f);
    world.StepSeconds(0.39);
    EXPECT_EQ(Scale(), 0.0f);
    // Now 0.59 s, which is 0.19 s into the 0.3 s pop.
    world.StepSeconds(0.2);
    EXPECT_GT(Scale(), 1.0f);  // growing, with a little overshoot past its size on the way
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_FLOAT_EQ(image.color.a, 0.6f);  // no fade asked for
}

TEST_F(PanelRevealTest, AFadeBringsEachGraphicBackToItsOwnAlphaEvenWhileTimeStandsStill) {
    reveal.fromScale = 1.0f;
    reveal.fade = true;
    world.SetTimeScale(0.0f);  // a hit-stop: the reveal runs on real time
    panel.SetActive(true);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_EQ(label.color.a, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    world.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(image.color.a, 0.6f);
    EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

TEST_F(PanelRevealTest, EachTimeThePanelComesBackItIsHeldBackAgain) {
    reveal.fromScale = 0.0f;
    reveal.fade = true;
    // The second round starts from a finished reveal, so both values must drop to zero again.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        panel.SetActive(true);
        EXPECT_EQ(Scale(), 0.0f);
        EXPECT_EQ(image.color.a, 0.0f);
        world.StepSeconds(0.8);
        EXPECT_FLOAT_EQ(Scale(), 2.0f);
        EXPECT_FLOAT_EQ(image.color.a, 0.6f);  // measured once, not from a half-faded look
        panel.SetActive(false);
    }
}

}  // namespace
