/*
 * Feeds way points to a line path and checks what they produce: the drawn line, the path built in
 * the creator, and the tween that moves a progress value along it. Way points take effect when
 * UpdatePath is called, so the tests add them, update, and then start the movement. The current
 * position, direction and rotation are read from that progress, so they can be checked before,
 * during and after a run.
 */
#include "harvo_runtime/line_path.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class LinePathTest : public ::testing::Test {
  protected:
    LinePathTest() {
        engine::GameObject& visual = world.Create("Line");
        line = &visual.AddComponent<engine::LineRenderer>();
        // The visual starts hidden so that a test can tell whether UpdatePath or SetVisual showed
        // it.
        visual.SetActive(false);
        creator = &world.Create("Path").AddComponent<engine::PathCreator>();
        creator->SetAnchors({{0, 0, 0}, {0, 0, 1}});
        path = &world.Create("LinePath").AddComponent<LinePath>();
        path->lineRenderer = line;
        path->creator = creator;
    }
    // Way points of an L: 4 along +z, then 3 along +x.
    void AddCorner() {
        path->AddPos({0, 0, 0});
        path->AddPos({0, 0, 4});
        path->AddPos({3, 0, 4});
    }

    engine::TestWorld world;
    engine::LineRenderer* line;
    engine::PathCreator* creator;
    LinePath* path;
};

TEST_F(LinePathTest, ASingleWayPointLeavesTheLineThePathAndTheVisualAsTheyWere) {
    path->AddPos({5, 5, 5});
    path->UpdatePath();
    EXPECT_EQ(line->positionCount(), 0);
    // One point makes no stretch, so the creator still holds the two anchors the fixture gave it.
    EXPECT_EQ(creator->anchors(), (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(line->gameObject().activeSelf());
}

TEST_F(LinePathTest, UpdatePathDrawsAndBuildsStraightStretchesThroughTheWayPoints) {
    AddCorner();
    path->UpdatePath();
    EXPECT_EQ(path->pointCount(), 3);
    EXPECT_EQ(line->positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 4}, {3, 0, 4}}));
    EXPECT_TRUE(line->gameObject().activeSelf());
    // A control length of zero keeps the curve from bulging at the corner, which makes the length
    // exactly 4 + 3 = 7.
    EXPECT_FLOAT_EQ(creator->bezierPath().autoControlLength(), 0.0f);
    EXPECT_FLOAT_EQ(path->path().length(), 7.0f);
}

TEST_F(LinePathTest, TheProgressTweenRunsFromTheStartToTheEndInHalfASecond) {
    AddCorner();
    path->UpdatePath();
    EXPECT_THAT(path->currentPos(), IsNear(glm::vec3{0, 0, 0}, 1e-4f));
    path->MoveAlongPath();
    world.StepSeconds(0.25);
    const glm::vec3 midway = path->currentPos();
    // On this L, z + x equals the distance travelled: the first leg changes z alone, the second x
    // alone. The sum therefore runs from 0 to 7, and the wide bounds ask just for a point between
    // the ends, without fixing the easing.
    EXPECT_GT(midway.z + midway.x, 0.5f);
    EXPECT_LT(midway.z + midway.x, 6.5f);
    // This brings the total to 0.6 s, past the half second the run takes, so the progress rests at
    // the end.
    world.StepSeconds(0.35);
    EXPECT_THAT(path->currentPos(), IsNear(glm::vec3{3, 0, 4}, 1e-4f));
    EXPECT_THAT(path->currentDiretion(), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
    EXPECT_THAT(path->currentRotation() * glm::vec3(0, 0, 1), IsNear(glm::vec3{1, 0, 0}, 1e-4f));
}

TEST_F(LinePathTest, CancelHoldsTheProgressAndANewRunReplacesTheOldOne) {
    AddCorner();
    path->UpdatePath();
    engine::TweenDescr first = path->MoveAlongPath();
    world.StepSeconds(0.2);
    path->CancelMovement();
    const glm::vec3 held = path->currentPos();
    world.StepSeconds(0.5);
    EXPECT_EQ(path->currentPos(), held);

    first = path->MoveAlongPath();
    world.StepSeconds(0.1);
    // The returned descriptor still accepts settings, so the default half second becomes 2 s. The
    // 0.6 s stepped below would have finished a default run, which is how the test sees that the
    // longer time took hold.
    engine::TweenDescr second = path->MoveAlongPath().setTime(2.0f);
    EXPECT_FALSE(TweenID(first.id()).isTweening());
    world.StepSeconds(0.6);
    EXPECT_LT(path->currentPos().x, 3.0f);  // the 2 s run is still going
    EXPECT_TRUE(TweenID(second.id()).isTweening());
}

TEST_F(LinePathTest, ClearEmptiesTheWayPointsAndHidesTheVisual) {
    AddCorner();
    path->UpdatePath();
    path->Clear();
    EXPECT_EQ(path->pointCount(), 0);
    EXPECT_FALSE(line->gameObject().activeSelf());
    path->SetVisual(true);
    EXPECT_TRUE(line->gameObject().activeSelf());
}

}  // namespace
