/*
 * Checks when a shell's shine sweep starts, how far its texture offset has moved at chosen
 * moments, and that the shell stays active afterwards. The fixture parks the offset at a sentinel,
 * the tests move the clock to absolute times, and an unchanged sentinel proves that no sweep has
 * written the offset yet.
 */
#include "harvo_runtime/shiny_shell.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kUntouched = 99.0f;

class ShinyShellTest : public ::testing::Test {
  protected:
    ShinyShell& Make(bool autoShine) {
        engine::GameObject& go = world.Create("Shell");
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::make_shared<engine::Material>());
        ShinyShell& shell = go.AddComponent<ShinyShell>();
        shell.autoShine = autoShine;
        shell.SetTexOffset(kUntouched);
        return shell;
    }

    // Takes an absolute time and steps only the difference from the last call, so the times within
    // a test must rise.
    void At(double seconds) {
        world.StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }

    engine::TestWorld world{0.01f};
    double elapsed = 0.0;
};

TEST_F(ShinyShellTest, AutoShineSweepsEveryFourSecondsFromTheFourthAndStaysVisible) {
    ShinyShell& shell = Make(true);
    for (const double sweep : {4.0, 8.0, 12.0}) {
        At(sweep - 0.1);
        EXPECT_EQ(shell.texOffset(), kUntouched) << sweep;
        At(sweep + 0.2);
        EXPECT_GT(shell.texOffset(), -0.17f) << sweep;
        EXPECT_LT(shell.texOffset(), 0.18f) << sweep;
        At(sweep + 0.5);
        EXPECT_FLOAT_EQ(shell.texOffset(), 0.18f);
        EXPECT_TRUE(shell.gameObject().activeSelf());
        // The sentinel goes back in, so the next round can tell a new sweep from the end value of
        // this one.
        shell.SetTexOffset(kUntouched);
    }
}

TEST_F(ShinyShellTest, WithoutAutoShineOnlyAShineSweepsAndItsDurationIgnoresTheTimeScale) {
    ShinyShell& shell = Make(false);
    shell.timeScale = 2.0f;
    At(5.0);
    EXPECT_EQ(shell.texOffset(), kUntouched);
    shell.gameObject().SetActive(false);
    shell.Shine();
    EXPECT_TRUE(shell.gameObject().activeSelf());
    // Had the time scale of 2 counted, the sweep would have ended at 5.2 s and the offset would
    // already be 0.18 here.
    At(5.3);  // 0.4 s, not 0.2 s
    EXPECT_LT(shell.texOffset(), 0.18f);
    At(5.45);
    EXPECT_FLOAT_EQ(shell.texOffset(), 0.18f);
}

}  // namespace
