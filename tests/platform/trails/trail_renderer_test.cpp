#include "platform/trails/trail_renderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Moves its object by `step` along +z every Update, as the player runs.
struct Runner : Behaviour {
    float step = 1.0f;
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() + glm::vec3(0, 0, step));
    }
};

class TrailRendererTest : public ::testing::Test {
  protected:
    // A trail on a child of a moving object, so that it records world positions.
    TrailRenderer& Make(float step, float minVertexDistance = 0.1f) {
        GameObject& player = world.Create("Player");
        player.transform().SetLocalPosition({2, 0, 0});
        player.AddComponent<Runner>().step = step;
        GameObject& wave = world.Create("Wave");
        wave.transform().SetParent(&player.transform(), false);
        wave.transform().SetLocalPosition({0, 1, 0});
        auto& trail = wave.AddComponent<TrailRenderer>();
        trail.time = 0.5f;
        trail.minVertexDistance = minVertexDistance;
        return trail;
    }

    TestWorld world;
};

TEST_F(TrailRendererTest, RecordsTheWorldPositionEachFrameItMovesFarEnough) {
    struct Case {
        std::string name;
        float step;
        float minVertexDistance;
        int frames;
        int expected;
    };
    const std::vector<Case> cases = {
        {"a point per frame", 0.5f, 0.1f, 10, 10},
        {"every other frame", 0.06f, 0.1f, 10, 5},
        {"standing still keeps one point", 0.0f, 0.1f, 10, 1},
        {"no minimum records every frame", 0.0f, 0.0f, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        TrailRenderer& trail = Make(c.step, c.minVertexDistance);
        world.Step(c.frames);
        EXPECT_EQ(trail.positionCount(), c.expected);
    }

    world.Restart();
    TrailRenderer& trail = Make(0.5f);
    world.Step(3);
    // Recorded after the frame's movement: the newest point is where the object ended the frame.
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(trail.GetPosition(2), glm::vec3(2, 1, 1.5f));
    EXPECT_EQ(trail.GetPosition(2), trail.transform().position());
    EXPECT_THROW(trail.GetPosition(3), OutOfRangeError);
    EXPECT_THROW(trail.GetPosition(-1), OutOfRangeError);

    const Bounds b = trail.bounds();
    EXPECT_EQ(b.center, glm::vec3(2, 1, 1.0f));
    EXPECT_EQ(b.extents, glm::vec3(0.5f, 0.5f, 1.0f)) << "grown by half the width on each side";
}

TEST_F(TrailRendererTest, PointsExpireAfterTheirTime) {
    TrailRenderer& trail = Make(0.5f);
    world.Step(60);
    // A point lives 0.5 s: 30 frames at 60 per second, give or take the frame at the edge.
    EXPECT_NEAR(trail.positionCount(), 30, 1);
    for (const TrailPoint& p : trail.points())
        EXPECT_LT(Time::time() - p.time, trail.time);

    // Stopped, the trail shrinks from its tail and is gone once its newest point has expired.
    trail.emitting = false;
    world.Step(15);
    EXPECT_NEAR(trail.positionCount(), 15, 1);
    EXPECT_EQ(trail.points().back().position.z, 30.0f) << "the newest point stays to the end";
    world.Step(16);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(TrailRendererTest, NothingIsRecordedWhileNotEmitting) {
    TrailRenderer& trail = Make(0.5f);
    trail.emitting = false;
    world.Step(10);
    EXPECT_EQ(trail.positionCount(), 0);
    EXPECT_EQ(trail.bounds(), (Bounds{trail.transform().position(), glm::vec3(0.0f)}));
}

TEST_F(TrailRendererTest, ClearEmptiesAndTheNextPulseStartsAfresh) {
    // The shock wave: its trail is off at first; each pulse clears it and starts emitting where
    // the wave was put, so no ribbon joins the old and the new place.
    TrailRenderer& trail = Make(0.5f);
    trail.emitting = false;
    world.Step(5);
    trail.emitting = true;
    world.Step(5);
    ASSERT_EQ(trail.positionCount(), 5);

    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
    trail.transform().parent()->SetLocalPosition({-3, 0, 100});
    world.Step();
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), glm::vec3(-3, 1, 100.5f));
}

TEST_F(TrailRendererTest, PointsAgeOnGameTime) {
    TrailRenderer& trail = Make(0.5f);
    world.Step(10);
    world.SetTimeScale(0.0f);
    trail.transform().parent()->gameObject()->GetComponent<Runner>()->step = 0.0f;  // paused, it stands
    world.Step(120);
    EXPECT_EQ(trail.positionCount(), 10) << "a paused game keeps its trail";
}

}  // namespace
}  // namespace engine
