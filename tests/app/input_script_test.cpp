#include "app/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScriptTest, ReadsTimesActionsAndPositions) {
    std::string error;
    const auto events = ParseInputScript("# a run\n0.5 down\n\n3.25 up 540 960  # lift\n", error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 2u);
    EXPECT_DOUBLE_EQ((*events)[0].time, 0.5);
    EXPECT_TRUE((*events)[0].down);
    EXPECT_FALSE((*events)[0].position);
    EXPECT_FALSE((*events)[1].down);
    EXPECT_EQ((*events)[1].position, glm::vec2(540, 960));
}

TEST(InputScriptTest, ABadLineSaysWhichAndWhy) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"0.5 down\nsoon down\n", "line 2: 'soon' is not a time"},
        {"-1 down\n", "line 1: '-1' is not a time"},
        {"1 press\n", "line 1: the action must be 'down' or 'up'"},
        {"1 up 3\n", "line 1: a position needs both X and Y"},
        {"1 up 3 4 5\n", "line 1: unexpected '5'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
