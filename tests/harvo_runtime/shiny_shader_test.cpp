/*
 * Checks the timing of a shine, alone and followed by a blink, by reading two edge values and the
 * object's active state at chosen moments. The object hides itself when it first starts, a shine
 * shows it again, and the end of the effect hides it once more. Most tests therefore step once to
 * get past that start before they trigger anything. At then moves the clock to a time counted from
 * the trigger, so expectations read as a timeline.
 */
#include "harvo_runtime/shiny_shader.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class ShinyShaderTest : public ::testing::Test {
  protected:
    ShinyShader& Make(float timeScale, bool active = true) {
        engine::GameObject& go = world.Create("Shine");
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
        ShinyShader& shiny = go.AddComponent<ShinyShader>();
        // Set before the first world step, so the component starts with this scale.
        shiny.timeScale = timeScale;
        go.SetActive(active);
        return shiny;
    }

    // Steps on to `seconds` after the moment `elapsed` was last reset.
    void At(double seconds) {
        // Steps just the difference: At(0.15) followed by At(0.37) advances 0.22 s. Times within a
        // test must therefore rise.
        world.StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }

    engine::TestWorld world{0.01f};
    double elapsed = 0.0;
};

TEST_F(ShinyShaderTest, ItIsHiddenOnceItStarts) {
    ShinyShader& shiny = Make(1.0f);
    world.Step();
    EXPECT_FALSE(shiny.gameObject().activeSelf());
}

// Lies outside the 0 to 1 range of the edges, so it cannot be mistaken for an exact expected
// value.
constexpr float kBetween = -1.0f;  // strictly between 0 and 1

struct Moment {
    friend void PrintTo(const Moment& m, std::ostream* os) { *os << "at " << m.time << " s"; }
    // Repeated in each row for readability; the test and its name take it from the first one.
    float timeScale;
    double time;
    bool active;
    float edge1;
    float edge2;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ShinyAndBlinkTest : public ShinyShaderTest,
                          public ::testing::WithParamInterface<std::vector<Moment>> {};

TEST_P(ShinyAndBlinkTest, FollowsTheTimeline) {
    const std::vector<Moment>& moments = GetParam();
    ShinyShader& shiny = Make(moments.front().timeScale);
    world.Step();  // started and hidden
    shiny.ShinyAndBlink();
    EXPECT_TRUE(shiny.gameObject().activeSelf());
    for (const Moment& m : moments) {
        At(m.time);
        SCOPED_TRACE(m.time);
        EXPECT_EQ(shiny.gameObject().activeSelf(), m.active);
        for (const auto& [value, expected] :
             {std::pair{shiny.edgeStart(), m.edge1}, {shiny.edgeEnd(), m.edge2}}) {
            if (expected == kBetween) {
                EXPECT_GT(value, 0.0f);
                EXPECT_LT(value, 1.0f);
            } else {
                EXPECT_NEAR(value, expected, 1e-4f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    TimeScales, ShinyAndBlinkTest,
    ::testing::Values(
        // Shine to 0.3, hidden, blink shown at 0.44 with edges apart, closing from 0.58 to 1.03.
        std::vector<Moment>{{1, 0.15, true, kBetween, kBetween},
                            {1, 0.37, false, 1, 1},
                            {1, 0.50, true, 0, 1},
                            {1, 1.00, true, kBetween, kBetween},
                            {1, 1.06, false, 0.5f, 0.5f}},
        // Twice as fast: everything halves and the blink ends at 0.515.
        std::vector<Moment>{{2, 0.075, true, kBetween, kBetween},
                            {2, 0.185, false, 1, 1},
                            {2, 0.25, true, 0, 1},
                            {2, 0.50, true, kBetween, kBetween},
                            {2, 0.53, false, 0.5f, 0.5f}}),
    [](const auto& info) {
        // The cast keeps a dot out of the test name but drops fractions, so 1 and 1.5 would clash.
        return "TimeScale" + std::to_string(static_cast<int>(info.param.front().timeScale));
    });

TEST_F(ShinyShaderTest, TheShineEdgesLagEachOtherSoTheBandOpensAndCloses) {
    ShinyShader& shiny = Make(1.0f);
    world.Step();
    shiny.Shine();
    At(0.15);
    // Halfway through the 0.3 s shine the end edge leads by more than 0.2, which is the open band.
    EXPECT_LT(shiny.edgeStart() + 0.2f, shiny.edgeEnd());
}

TEST_F(ShinyShaderTest, ShiningAgainRestartsBothEdgesFromZero) {
    ShinyShader& shiny = Make(1.0f);
    world.Step();
    shiny.Shine();
    At(0.2);
    shiny.Shine();
    EXPECT_EQ(shiny.edgeStart(), 0.0f);
    EXPECT_EQ(shiny.edgeEnd(), 0.0f);
    // The second shine began at 0.2 s and lasts 0.3 s, so it ends at 0.5 s, between the two
    // checks.
    At(0.4);  // the first shine would have ended and hidden it at 0.3
    EXPECT_TRUE(shiny.gameObject().activeSelf());
    At(0.55);
    EXPECT_FALSE(shiny.gameObject().activeSelf());
}

TEST_F(ShinyShaderTest, AShineCalledOnAnObjectAuthoredHiddenIsNotHiddenByItsFirstStart) {
    ShinyShader& shiny = Make(1.0f, false);
    // The object has not started yet, so its first start comes after this call and must skip the
    // usual hiding, or the shine would vanish at once.
    shiny.Shine();
    At(0.1);
    EXPECT_TRUE(shiny.gameObject().activeSelf());
    EXPECT_GT(shiny.edgeEnd(), 0.0f);
}

}  // namespace
