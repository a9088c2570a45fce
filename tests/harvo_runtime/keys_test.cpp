/*
 * Feeds Enter press and release events into the input feed and steps the world after each, because
 * the key queries are checked against the frame just stepped.
 */
#include "harvo_runtime/keys.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "tests/support/test_world.h"

namespace {

TEST(KeysTest, DownIsOneFrameAndHoldLastsWhileHeld) {
    engine::TestWorld world;
    engine::InputFeed::KeyDown(engine::Key::Enter);
    world.Step();
    EXPECT_TRUE(KeyDown::Enter());
    EXPECT_TRUE(KeyHold::Enter());
    world.Step();
    EXPECT_FALSE(KeyDown::Enter());
    EXPECT_TRUE(KeyHold::Enter());
    engine::InputFeed::KeyUp(engine::Key::Enter);
    world.Step();
    EXPECT_TRUE(KeyUp::Enter());
    EXPECT_FALSE(KeyHold::Enter());
}

}  // namespace
