/*
 * Moves tagged bodies through a finish trigger and checks the confetti and the logged events. The
 * fixture builds the line and an inactive confetti object; Runner makes a body with a given tag,
 * and Cross walks it along z while the world steps. A body tagged Player completes the level on
 * each entry, and the other tags tried here have no effect.
 */
#include "game/flow/ending.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/game/knife/run_rig.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// A finish line across the track at z = 5 and a body that crosses it.
class EndingTest : public ::testing::Test {
  protected:
    EndingTest() {
        run_test::SeedRun();
        engine::GameObject& line = world.Create("Finish");
        line.transform().SetLocalPosition({0, 0, 5});
        auto& box = line.AddComponent<engine::BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({6, 4, 1});
        ending = &line.AddComponent<Ending>();
        engine::GameObject& confetti = world.Create("Confetti");
        confetti.SetActive(false);
        ending->confetti = &confetti;
    }

    engine::GameObject& Runner(const std::string& tag) {
        engine::GameObject& runner = world.Create("Runner");
        runner.tag = tag;
        runner.AddComponent<engine::BoxCollider>();
        // Kinematic, so the body goes where Cross puts it and neither gravity nor contacts move
        // it.
        runner.AddComponent<engine::Rigidbody>().SetKinematic(true);
        return runner;
    }

    /// Moves `runner` from z = `from` to z = `to` a little each frame.
    void Cross(engine::GameObject& runner, float from, float to) {
        // From 0 to 8 this makes steps of 0.4. The finish box spans z = 4.5 to 5.5, so the runner
        // stands inside it at 4.8 and 5.2. Far fewer frames could step right over the box and no
        // entry would be seen.
        const int frames = 20;
        for (int i = 0; i <= frames; ++i) {
            const glm::vec3 p = runner.transform().localPosition();
            runner.transform().SetLocalPosition(
                {p.x, p.y, from + (to - from) * static_cast<float>(i) / frames});
            world.Step();
        }
    }

    engine::TestWorld world{kStep};
    run_test::EventLog& log = world.Create("Event Log").AddComponent<run_test::EventLog>();
    Ending* ending = nullptr;
};

TEST_F(EndingTest, ThePlayerCrossingPlaysTheConfettiAndCompletesTheLevel) {
    engine::GameObject& player = Runner("Player");
    Cross(player, 0, 8);
    EXPECT_TRUE(ending->confetti->activeSelf());
    // Compares the whole log, so a second LevelComplete or another logged event in the same
    // crossing also fails the test.
    EXPECT_EQ(log.events, std::vector<std::string>{"LevelComplete"});
}

TEST_F(EndingTest, EveryEntryOfThePlayerCompletesTheLevelAgain) {
    engine::GameObject& player = Runner("Player");
    Cross(player, 0, 8);
    // The first pass ended at z = 8, outside the box, so the way back is a new entry.
    Cross(player, 8, 0);
    EXPECT_EQ(log.Count("LevelComplete"), 2);
}

class EndingOtherTagTest : public EndingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EndingOtherTagTest, AnythingElseCrossingDoesNothing) {
    Cross(Runner(GetParam()), 0, 8);
    EXPECT_FALSE(ending->confetti->activeSelf());
    EXPECT_TRUE(log.events.empty());
}

// Each tag also becomes the suffix of its test's name, so a tag added here must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Tags, EndingOtherTagTest,
                         ::testing::Values("Untagged", "Sliceable", "Wall", "Ending"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
