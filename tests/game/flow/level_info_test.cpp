/*
 * Checks that the level's speeds reach the player's movement, with a built-in pace where the level
 * leaves one at zero.
 */
#include "game/flow/level_info.h"

#include <gtest/gtest.h>

#include "game/knife/player_movement.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

TEST(LevelInfoTest, TheLevelSetsThePlayersPaceBeforeTheRunStarts) {
    // The two speeds are settled separately: a level with 0 and 14 gives 7 and 14, and one with
    // two zeros gives 7 and 12.
    const struct {
        float normal, fever;
        float wantNormal, wantFever;
    } rows[] = {{9.0f, 13.0f, 9.0f, 13.0f}, {0.0f, 14.0f, 7.0f, 14.0f}, {0.0f, 0.0f, 7.0f, 12.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.normal);
        engine::TestWorld world;
        engine::GameObject& player = world.Create("Player");
        auto& movement = player.AddComponent<PlayerMovement>();
        movement.SetEnabled(false);  // authored off: it starts with the first touch
        auto& info = world.Create("Level Info").AddComponent<LevelInfo>();
        info.normalSpeed = row.normal;
        info.feverSpeed = row.fever;
        // The level must have had its first frame before the movement is switched on, as it has in
        // a real run.
        world.Step();
        EXPECT_EQ(LevelInfo::current.Get(), &info);
        movement.SetEnabled(true);  // the first touch
        world.Step();
        EXPECT_EQ(movement.speed, row.wantNormal);
        EXPECT_EQ(movement.feverSpeed, row.wantFever);
    }
}

}  // namespace
