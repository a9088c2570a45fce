/*
 * Checks a component that moves its object smoothly towards a target's current position and
 * reports one arrival when it is near enough. Each test places a chaser and a target, starts a
 * chase with MoveTo and its chained settings, then steps the world by hand and compares positions,
 * tween state and the arrival count. The settings are not passive: setting a start ratio or a
 * delay begins the chase again, so the order of the chain affects where the object stands.
 */
#include "harvo_runtime/approacher.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class ApproacherTest : public ::testing::Test {
  protected:
    // A chaser at the origin and a target at `goal`.
    Approacher& Make(glm::vec3 goal) {
        // The pointer is not owning: it follows the latest Make and dangles once the target has
        // been destroyed.
        target = &world.Create("Target").transform();
        target->SetPosition(goal);
        return world.Create("Chaser").AddComponent<Approacher>();
    }
    glm::vec3 position(const Approacher& a) const { return a.transform().position(); }

    engine::TestWorld world;
    engine::Transform* target = nullptr;
    int arrivals = 0;
};

TEST_F(ApproacherTest, AnObjectAlreadyCloseArrivesAtTheFirstUpdateAfterTheDelayAndCallsBackOnce) {
    // The distance of 0.1 is already within the arrival threshold of 0.25, so the delay alone
    // holds back the arrival. The steps stop at 0.45 seconds, before the delay of 0.5 ends, and
    // then at 0.55, after it.
    Approacher& chaser = Make({0.0f, 0.0f, 0.1f});
    chaser.MoveTo(*target, 0.2f, 0.25f).SetDelay(0.5f).SetOnComplete([this] { ++arrivals; });
    world.StepSeconds(0.45);
    EXPECT_EQ(arrivals, 0);
    EXPECT_TRUE(chaser.followTween.isTweening());
    EXPECT_EQ(position(chaser), glm::vec3(0.0f));  // the delay holds it still
    world.StepSeconds(0.1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(chaser.followTween.isNotTweening());
    world.StepSeconds(1.0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ApproacherTest, AMovingTargetIsChasedToWhereItIsNow) {
    Approacher& chaser = Make({0.0f, 0.0f, 10.0f});
    chaser.MoveTo(*target, 0.2f, 0.25f).SetOnComplete([this] { ++arrivals; });
    // The target runs sideways at 1 unit per second; the chaser closes in anyway (its lag behind a
    // steady mover is speed x smooth time, 0.2, inside the threshold).
    for (int frame = 0; frame < 120 && arrivals == 0; ++frame) {
        target->SetPosition(target->position() + glm::vec3(1.0f / 60.0f, 0.0f, 0.0f));
        world.Step();
    }
    EXPECT_EQ(arrivals, 1);
    // The extra 1/60 allows for one frame of the target's own movement on top of the threshold.
    EXPECT_LE(glm::distance(position(chaser), target->position()), 0.25f + 1.0f / 60.0f);
    EXPECT_GT(target->position().x, 0.5f);
    EXPECT_GT(position(chaser).x, 0.3f);
}

TEST_F(ApproacherTest, ARestartBeginsWithFreshVelocityAndOnlyOneArrivalIsReported) {
    Approacher& chaser = Make({0.0f, 0.0f, 10.0f});
    chaser.MoveTo(*target, 0.5f, 0.25f).SetOnComplete([this] { ++arrivals; });
    world.StepSeconds(0.2);
    EXPECT_GT(glm::length(chaser.velocity()), 1.0f);
    const glm::vec3 before = position(chaser);
    // No callback is given this time, yet one arrival is expected at the end, so the callback set
    // earlier has to survive the restart.
    chaser.MoveTo(*target, 0.5f, 0.25f);
    EXPECT_EQ(chaser.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(position(chaser), before);  // no start ratio: no jump
    world.StepSeconds(5.0);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ApproacherTest, EachRestartJumpsTheStartRatioOfTheRemainingWay) {
    struct Case {
        float ratio;
        float afterRatio;  // z after SetStartRatio
        float afterDelay;  // z after a further SetDelay, which restarts again
    };
    // The way is 8 long. Ratio 0.5 jumps to 4, then half of the remaining 4 leads to 6; ratio 0.25
    // gives 2, then 2 + 6 * 0.25 = 3.5. Ratios outside 0 to 1 are clamped, so -1 stays put and 2
    // lands on the target.
    const Case cases[] = {{0.5f, 4.0f, 6.0f}, {-1.0f, 0.0f, 0.0f}, {2.0f, 8.0f, 8.0f}, {0.25f, 2.0f, 3.5f}};
    for (const Case& c : cases) {
        world.Restart();
        Approacher& chaser = Make({0.0f, 0.0f, 8.0f});
        chaser.MoveTo(*target, 1.0f, 0.1f).SetStartRatio(c.ratio);
        EXPECT_NEAR(position(chaser).z, c.afterRatio, 1e-4f) << "ratio " << c.ratio;
        // No step runs between the calls, so the jump has to happen inside the setter itself, even
        // with a delay pending.
        chaser.SetDelay(1.0f);
        EXPECT_NEAR(position(chaser).z, c.afterDelay, 1e-4f) << "ratio " << c.ratio;
    }
}

TEST_F(ApproacherTest, CancelStopsTheObjectWhereItIsWithoutACallback) {
    Approacher& chaser = Make({0.0f, 0.0f, 10.0f});
    chaser.MoveTo(*target, 0.3f, 0.25f).SetOnComplete([this] { ++arrivals; });
    world.StepSeconds(0.2);
    chaser.CancelTween();
    const glm::vec3 stopped = position(chaser);
    // Makes sure the chase was under way, since an object that had not moved would pass the next
    // check too.
    EXPECT_GT(stopped.z, 0.0f);
    world.StepSeconds(2.0);
    EXPECT_EQ(position(chaser), stopped);
    EXPECT_EQ(arrivals, 0);
}

TEST_F(ApproacherTest, ADestroyedTargetEndsTheChaseWithoutAnArrival) {
    Approacher& chaser = Make({0.0f, 0.0f, 10.0f});
    chaser.MoveTo(*target, 0.3f, 0.25f).SetOnComplete([this] { ++arrivals; });
    world.StepSeconds(0.1);
    engine::Destroy(*target->gameObject());
    world.StepSeconds(0.5);
    // The chase must end by itself once its target is gone, and ending this way does not count as
    // an arrival.
    EXPECT_TRUE(chaser.followTween.isNotTweening());
    EXPECT_EQ(arrivals, 0);
}

}  // namespace
