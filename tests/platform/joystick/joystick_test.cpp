/*
 * A joystick is driven through the world's pointer input, and its deflection is read back as a
 * direction. PressAndDrag presses at one point, steps, moves and steps again, so the stick takes
 * its origin from the press. Deflection is the drag divided by handleRange, limited to length 1
 * and zero inside the dead zone.
 */
#include "platform/joystick/joystick.h"

#include <gtest/gtest.h>
#include <ostream>

#include "platform/input/input.h"
#include "tests/support/test_world.h"

namespace {

class JoystickTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::Joystick& stick = world.Create("Stick").AddComponent<engine::Joystick>();

    // Press and move need a step each: queued together, the later move would win and the stick
    // could miss where the press began.
    void PressAndDrag(glm::vec2 from, glm::vec2 to) {
        stick.handleRange = 100.0f;
        world.Down(from);
        world.Step();
        engine::InputFeed::PointerMove(to);
        world.Step();
    }
};

struct DragCase {
    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    glm::vec2 drag;  // pixels from where the pointer went down
    glm::vec2 expected;
};

class JoystickDragTest : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, DeflectsByTheDragFromWhereThePointerWentDown) {
    stick.handleRange = 100.0f;
    stick.deadZone = 0.1f;
    PressAndDrag({500, 500}, glm::vec2(500, 500) + GetParam().drag);
    EXPECT_NEAR(stick.Horizontal(), GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), GetParam().expected.y, 1e-5f);
}

// With a range of 100, a drag of 50 reads 0.5, not rescaled for the dead zone of 0.1. (300, 300)
// is cut to length 1, about 0.707 per axis. (5, 5) has length 7.07, or 0.07 of the range, and so
// reads zero.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDragTest,
    ::testing::Values(DragCase{"Up", {0, 50}, {0, 0.5f}}, DragCase{"Left", {-100, 0}, {-1, 0}},
                      DragCase{"FarBeyondRangeIsClamped", {0, -300}, {0, -1}},
                      DragCase{"DiagonalStaysInTheCircle", {300, 300}, {0.70710677f, 0.70710677f}},
                      DragCase{"InsideTheDeadZone", {5, 5}, {0, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(JoystickTest, SpringsBackWhenThePointerLifts) {
    PressAndDrag({500, 500}, {600, 500});
    ASSERT_FLOAT_EQ(stick.Horizontal(), 1.0f);
    world.Up();
    world.Step();
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(stick.held());
}

TEST_F(JoystickTest, ADisabledStickReadsZero) {
    PressAndDrag({500, 500}, {500, 600});
    stick.SetEnabled(false);
    // No step runs in between, so disabling takes effect at once although the pointer is still
    // down.
    EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

}  // namespace
