/*
 * Runs a player with the knife into soap, stray objects and walls, and checks what the contact
 * does to them. The fixture drives the run through input: a press lowers the knife, and a press
 * followed by a release under the fever flag gives a run in fever. Obstacles are placed ahead on z
 * before the run starts, and the tests then compare logged events, body constraints, velocities
 * and positions.
 */
#include "game/knife/slice_collider.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/feedback/fever_bar.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "game/soap/soap_piece.h"
#include "platform/base/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/transform.h"
#include "tests/game/knife/run_rig.h"

namespace {

using engine::RigidbodyConstraints;

// The player runs with the knife down into whatever stands ahead of it.
class SliceColliderTest : public run_test::RunFixture {
  protected:
    void Run(double seconds) {
        run_test::Press(world);
        world.StepSeconds(seconds);
    }
    // Fever takes a press, the flag set while the press is held, and then a release, in this
    // order. The flag is static, so it is set here without going through the bar.
    void RunInFever(double seconds) {
        run_test::Press(world);
        FeverBar::hasFever = true;
        run_test::Release(world);
        world.StepSeconds(seconds);
    }

    run_test::PlayerRig rig = run_test::BuildPlayer(world);
};

TEST_F(SliceColliderTest, TheKnifeCutsAndThrowsEveryPieceItRunsThrough) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 3}, 4);
    std::vector<float> highest(block.pieces.size(), 0.0f);
    // A thrown piece may have fallen again by the end of the run, so the probe keeps the greatest
    // y seen over the updates. It holds the vector and the block by reference, and both live until
    // the test ends.
    world.Create("Heights").AddComponent<run_test::UpdateProbe>([&] {
        for (size_t i = 0; i < block.pieces.size(); ++i)
            highest[i] = std::max(highest[i], block.pieces[i]->transform().position().y);
    });
    Run(1.2);
    EXPECT_EQ(log.Count("Sliced"), 4);
    for (size_t i = 0; i < block.pieces.size(); ++i) {
        SCOPED_TRACE(block.pieces[i]->gameObject().name);
        EXPECT_TRUE(block.pieces[i]->sliced);
        EXPECT_EQ(block.bodies[i]->constraints(), RigidbodyConstraints::None);
        EXPECT_GT(highest[i], 1.0f);  // thrown up from 0.5
    }
}

TEST_F(SliceColliderTest, ARaisedKnifeCutsNothing) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 3}, 2);
    // The knife is down only for this first 0.1 s; the release comes before the block is reached.
    Run(0.1);
    run_test::Release(world);
    world.StepSeconds(1.0);
    EXPECT_EQ(log.Count("Sliced"), 0);
    EXPECT_FALSE(block.pieces[0]->sliced);
}

TEST_F(SliceColliderTest, ASliceableObjectThatIsNoPieceIsLeftAlone) {
    engine::GameObject& stray = run_test::BuildWall(world, {0, 0.5f, 3});
    stray.tag = "Sliceable";
    engine::LogCapture capture;
    Run(1.0);
    // The tag alone is not enough to be cut: an object without a SoapPiece causes no error and
    // stays frozen.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(stray.GetComponent<engine::Rigidbody>()->constraints(), RigidbodyConstraints::FreezeAll);
}

TEST_F(SliceColliderTest, AWallOutsideFeverFailsTheRunAndStaysPut) {
    engine::GameObject& wall = run_test::BuildWall(world, {0, 0.5f, 3});
    Run(1.0);
    EXPECT_EQ(log.Count("LevelFail"), 1);
    EXPECT_FALSE(rig.movement->enabled());
    EXPECT_EQ(wall.GetComponent<engine::Rigidbody>()->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(wall.transform().position(), glm::vec3(0, 0.5f, 3));
}

TEST_F(SliceColliderTest, WithoutAnObstacleCollisionAWallOutsideFeverIsIgnored) {
    // With this reference null the wall contact ends no run, so movement stays enabled and no
    // LevelFail is logged.
    rig.volume->obstacleCollision = nullptr;
    engine::GameObject& wall = run_test::BuildWall(world, {0, 0.5f, 3});
    Run(1.0);
    EXPECT_EQ(log.Count("LevelFail"), 0);
    EXPECT_TRUE(rig.movement->enabled());
    EXPECT_GT(rig.player->transform().position().z, 4.0f);  // ran on through
    EXPECT_EQ(wall.transform().position(), glm::vec3(0, 0.5f, 3));
}

TEST_F(SliceColliderTest, InFeverAWallIsReleasedAndFlungUpByEachContact) {
    // Heavy and deep, so it is still on the knife for a second contact.
    constexpr float kMass = 100.0f;
    engine::GameObject& wall = run_test::BuildWall(world, {0, 0.5f, 4.0f}, kMass, {3, 2, 6});
    auto* body = wall.GetComponent<engine::Rigidbody>();
    RunInFever(0.3);
    ASSERT_TRUE(rig.controller->inFever());
    EXPECT_EQ(log.Count("LevelFail"), 0);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    // One contact gives 30 / 100 = 0.3 upward. The narrow tolerance leaves no room for a repeated
    // push during the same contact.
    EXPECT_NEAR(body->velocity().y, 30.0f / kMass, 1e-4f);
    // Switched off and on while still touching the wall, the volume meets it again.
    rig.volume->SetActive(false);
    world.Step(2);
    rig.volume->SetActive(true);
    world.Step(2);
    // The second push adds to the first, 0.3 + 0.3 = 0.6, instead of replacing it.
    EXPECT_NEAR(body->velocity().y, 60.0f / kMass, 1e-4f);
    EXPECT_TRUE(rig.movement->enabled());
}

TEST_F(SliceColliderTest, InFeverAWallWithoutABodyOnlyLogsAnError) {
    // The mass of 0 builds the wall without a rigid body, so there is nothing to release or push.
    engine::GameObject& wall = run_test::BuildWall(world, {0, 0.5f, 2.5f}, 0.0f);
    engine::LogCapture capture;
    RunInFever(0.3);
    EXPECT_TRUE(capture.Contains("has no rigid body"));
    EXPECT_EQ(log.Count("LevelFail"), 0);
    EXPECT_TRUE(rig.movement->enabled());
    EXPECT_EQ(wall.transform().position(), glm::vec3(0, 0.5f, 2.5f));
}

}  // namespace
