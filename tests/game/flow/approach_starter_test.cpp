/*
 * Places a wall 5 units beside its target and checks that it stays put until Begin, then closes
 * the gap smoothly and stops.
 */
#include "game/flow/approach_starter.h"

#include <gtest/gtest.h>

#include "harvo_runtime/approacher.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"

namespace {

TEST(ApproachStarterTest, BeginSetsTheObjectChasingItsTargetAndItStopsThere) {
    engine::TestWorld world;
    engine::GameObject& target = world.Create("Target");
    target.transform().SetPosition({0.0f, 1.25f, 30.0f});
    // Wall and target differ in x alone, 5 against 0, so x tells how far there is still to go.
    engine::GameObject& wall = world.Create("Wall");
    wall.transform().SetPosition({5.0f, 1.25f, 30.0f});
    auto& starter = wall.AddComponent<ApproachStarter>();
    starter.target = &target.transform();
    starter.smoothTime = 0.2f;
    world.StepSeconds(1.0);
    EXPECT_EQ(wall.transform().position().x, 5.0f);  // nothing moves before Begin
    EXPECT_EQ(wall.GetComponent<Approacher>(), nullptr);

    // The Approacher is missing just before this call and is read at the end, so starting the
    // chase is what adds it.
    starter.Begin();
    world.StepSeconds(0.2);
    const float partWay = wall.transform().position().x;
    EXPECT_LT(partWay, 5.0f);
    EXPECT_GT(partWay, 0.0f);
    world.StepSeconds(2.0);
    EXPECT_NEAR(wall.transform().position().x, 0.0f, 0.05f);
    EXPECT_FALSE(wall.GetComponent<Approacher>()->followTween.isTweening());  // arrived and stopped
}

}  // namespace
