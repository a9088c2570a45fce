/*
 * Runs a follower along a path 10 units long with one corner and checks its travelled distance
 * against its position. Each frame adds speed times frame time to the distance, and the
 * end-of-path setting decides how that distance maps to a point on the path. Stopping, resuming
 * and resetting act on the same distance, and so does a path change. Frame rounding can shift the
 * distance by a frame's travel, so the checks allow for it or derive the expected position from
 * the distance itself.
 */
#include "harvo_runtime/path_follower.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

constexpr float kFrameTravel = 5.0f / 60.0f;  // one frame at the default speed

class PathFollowerTest : public ::testing::Test {
  protected:
    PathFollowerTest() {
        creator = &world.Create("Path").AddComponent<engine::PathCreator>();
        // 10 units: 6 along +z, then 4 along +x.
        creator->SetAnchors({{0, 0, 0}, {0, 0, 6}, {4, 0, 6}});
        creator->SetAutoControlLength(0.0f);
        follower = &world.Create("Follower").AddComponent<PathFollower>();
        follower->pathCreator = creator;
        // The creator is assigned after the component was added, so switching it off and on lets
        // the enabling code run again with a creator to listen to.
        follower->SetEnabled(false);
        follower->SetEnabled(true);  // listens from being enabled, as content loads it
    }

    engine::TestWorld world;
    engine::PathCreator* creator;
    PathFollower* follower;
};

// At 5 units per second, 2 s covers the 10 units and 3 s gives 15. The position is held at the
// last anchor, but the distance is not clamped.
TEST_F(PathFollowerTest, StopsAtTheEndWhileTheDistanceKeepsGrowing) {
    world.StepSeconds(2.0);
    EXPECT_NEAR(follower->distanceTravelled, 10.0f, kFrameTravel);
    world.StepSeconds(1.0);
    EXPECT_NEAR(follower->distanceTravelled, 15.0f, kFrameTravel);
    EXPECT_THAT(follower->transform().position(), IsNear(glm::vec3{4, 0, 6}, 1e-4f));
}

TEST_F(PathFollowerTest, LoopingStartsOverAndRotationFollowsTheTurnWhenAsked) {
    follower->endOfPath = engine::EndOfPathInstruction::Loop;
    follower->updateRotation = true;
    world.StepSeconds(1.6);  // 8 units: 2 past the corner
    const float d = follower->distanceTravelled;
    EXPECT_THAT(follower->transform().position(), IsNear(glm::vec3{d - 6.0f, 0, 6}, 1e-4f));
    EXPECT_THAT(follower->transform().forward(), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
    world.StepSeconds(0.8);  // 12 units: 2 into the second lap
    // The distance is not wrapped when the path loops, so one path length of 10 is subtracted:
    // about 12 travelled gives z 2 on the first leg.
    EXPECT_THAT(follower->transform().position(),
                IsNear(glm::vec3{0, 0, follower->distanceTravelled - 10.0f}, 1e-4f));
}

TEST_F(PathFollowerTest, StopPausesMoveResumesAndResetStartsOver) {
    world.StepSeconds(0.5);
    follower->Stop();
    const float paused = follower->distanceTravelled;
    world.StepSeconds(0.5);
    EXPECT_EQ(follower->distanceTravelled, paused);
    follower->Move();
    world.StepSeconds(0.5);
    EXPECT_NEAR(follower->distanceTravelled, paused + 2.5f, kFrameTravel);
    follower->Reset();
    EXPECT_EQ(follower->distanceTravelled, 0.0f);
}

TEST_F(PathFollowerTest, APathChangeCarriesOnFromTheNearestPointOfTheNewPath) {
    world.StepSeconds(0.4);  // about 2 units along +z
    const glm::vec3 at = follower->transform().position();
    creator->SetAnchors({{0, 0, -3}, {0, 0, 10}});
    // The new path starts at z -3, so the point nearest a follower at z 2 is 5 units along it. No
    // frame is stepped in between, so the distance is already corrected when SetAnchors returns.
    EXPECT_NEAR(follower->distanceTravelled, at.z + 3.0f, 1e-4f);
    // A paused follower does not hear of changes.
    follower->Stop();
    creator->SetAnchors({{0, 0, -8}, {0, 0, 10}});
    // A follower still listening would now have z + 8, measured from the new start at -8; the old
    // value shows that stopping ended the listening.
    EXPECT_NEAR(follower->distanceTravelled, at.z + 3.0f, 1e-4f);
}

}  // namespace
