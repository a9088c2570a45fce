/*
 * Calls Hit directly, without any physics, and checks that each hit logs one LevelFail and nothing
 * else.
 */
#include "game/flow/obstacle_collision.h"

#include <gtest/gtest.h>

#include "game/gui/ui_manager.h"
#include "platform/analytics/analytics.h"
#include "tests/game/knife/run_rig.h"

namespace {

class ObstacleCollisionTest : public run_test::RunFixture {};

TEST_F(ObstacleCollisionTest, EveryHitFailsTheRunAndLeavesTheTotalsAlone) {
    // Any value but zero will do: both a reset and an addition would then show in the final check.
    OrvikGUI::UIManager::totalScore = 12.0f;
    auto& obstacle = world.Create("Obstacle").AddComponent<ObstacleCollision>();
    for (int hit = 1; hit <= 3; ++hit) {
        obstacle.Hit();
        EXPECT_EQ(log.Count("LevelFail"), hit);
    }
    EXPECT_EQ(log.events.size(), 3u);
    EXPECT_FLOAT_EQ(OrvikGUI::UIManager::totalScore, 12.0f);
    EXPECT_TRUE(engine::Analytics::Reports().empty());
}

}  // namespace
