/*
 * Checks a latch whose Try() returns the old value and leaves it true from then on.
 */
#include "core/try_true.h"

#include <gtest/gtest.h>

TEST(TryTrueTest, FirstTryIsFalseThenAlwaysTrue) {
    TryTrue latch;
    EXPECT_FALSE(latch);
    EXPECT_FALSE(latch.Try());
    EXPECT_TRUE(latch.Try());
    EXPECT_TRUE(latch.Try());
    EXPECT_TRUE(latch);
    TryTrue preset = true;
    EXPECT_TRUE(preset.Try());
}
