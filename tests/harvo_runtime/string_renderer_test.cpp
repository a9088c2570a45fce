/*
 * Checks how a string draws itself as a line through its sample points, and how hiding, colouring
 * and the sample count affect that line. The tests fill a StringRenderer on an inactive object,
 * activate it, step the world so that it starts, and then read the positions and style of the
 * LineRenderer beside it. Starting also moves the string under the shared StringHolder, so the
 * line's points can be compared with plain world positions.
 */
#include "harvo_runtime/string_renderer.h"

#include <gtest/gtest.h>

#include "harvo_runtime/string_holder.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

class StringRendererTest : public ::testing::Test {
  protected:
    engine::Transform& Point(glm::vec3 at) {
        engine::GameObject& go = world.Create("Point");
        go.transform().SetLocalPosition(at);
        return go.transform();
    }
    /// A string through `points`, started.
    StringRenderer& String(std::vector<glm::vec3> points, glm::vec3 at = {2, 3, 4}) {
        engine::GameObject& go = world.Create("String");
        go.transform().SetLocalPosition(at);
        // The object stays inactive until samplePoints is filled, so the component does not start
        // with an empty list.
        go.SetActive(false);
        StringRenderer& string = go.AddComponent<StringRenderer>();
        for (glm::vec3 p : points)
            string.samplePoints.push_back(&Point(p));
        go.SetActive(true);
        world.Step();
        return string;
    }
    // The fixture adds no LineRenderer for a string made by String, so this relies on the string
    // having supplied one by itself.
    engine::LineRenderer& Line(StringRenderer& string) {
        return *string.gameObject().GetComponent<engine::LineRenderer>();
    }

    engine::TestWorld world;
};

// The sample points are unevenly spaced, at 0, 3 and 10, yet the line's points are spaced by
// length: 10 units over five gaps gives 0, 2, 4, 6, 8 and 10. The middle sample point therefore
// need not be one of the drawn points.
TEST_F(StringRendererTest, TheDefaultLineHasSixPointsEvenlySpacedFromStartToEnd) {
    StringRenderer& string = String({{0, 0, 0}, {0, 0, 3}, {0, 0, 10}});
    const engine::LineRenderer& line = Line(string);
    ASSERT_EQ(line.positionCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(line.GetPosition(i), IsNear(glm::vec3{0, 0, 2.0f * i}, 1e-3f));
    }
    EXPECT_FLOAT_EQ(line.style.startWidth, 0.2f);
    EXPECT_FLOAT_EQ(line.style.endWidth, 0.2f);
    ASSERT_NE(line.sharedMaterial(), nullptr);
}

TEST_F(StringRendererTest, ItMovesUnderTheHolderAtTheWorldOrigin) {
    StringRenderer& string = String({{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(StringHolder::_instance);
    EXPECT_EQ(string.transform().parent(), &StringHolder::_instance->transform());
    // String places the object at (2, 3, 4) by default, so a position of zero proves that it was
    // moved.
    EXPECT_EQ(string.transform().position(), glm::vec3(0.0f));
}

TEST_F(StringRendererTest, AHiddenStringKeepsItsShapeUntilShownAgain) {
    StringRenderer& string = String({{0, 0, 0}, {0, 0, 5}});
    engine::Transform& end = *string.samplePoints[1];
    string.HideString();
    end.SetLocalPosition({0, 4, 5});
    world.Step();
    // Index 5 is the last of the six default points. It still shows the old end, although the end
    // point moved and a frame has passed.
    EXPECT_THAT(Line(string).GetPosition(5), IsNear(glm::vec3{0, 0, 5}, 1e-3f));
    string.ShowString();
    world.Step();
    EXPECT_THAT(Line(string).GetPosition(5), IsNear(glm::vec3{0, 4, 5}, 1e-3f));
}

// SetAlpha builds on the colours the line had when the string started, not on the current ones.
// Red and blue return with alpha 0.5 and the green from SetColor is gone, so a caller who wants to
// keep a tint cannot fade it with SetAlpha.
TEST_F(StringRendererTest, SetAlphaAfterSetColorBringsBackTheColoursItStartedWith) {
    engine::GameObject& go = world.Create("Authored");
    go.SetActive(false);
    engine::LineRenderer& line = go.AddComponent<engine::LineRenderer>();
    line.style.startColor = {1, 0, 0, 1};
    line.style.endColor = {0, 0, 1, 1};
    StringRenderer& string = go.AddComponent<StringRenderer>();
    // The line is assigned before activation, so the string finds it at its start and uses it.
    string.lineRenderer = &line;
    string.samplePoints = {&Point({0, 0, 0}), &Point({0, 0, 1})};
    go.SetActive(true);
    world.Step();
    string.SetColor({0, 1, 0, 1});
    EXPECT_EQ(line.style.startColor, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(line.style.endColor, glm::vec4(0, 1, 0, 1));
    string.SetAlpha(0.5f);
    EXPECT_EQ(line.style.startColor, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(line.style.endColor, glm::vec4(0, 0, 1, 0.5f));
    EXPECT_EQ(go.GetComponents<engine::LineRenderer>().size(), 1u);  // its own line, none added
}

struct CountCase {
    // GoogleTest finds this by argument-dependent lookup and prints the short text in failures,
    // not the raw bytes of the struct.
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.sampleCount << " samples"; }
    int sampleCount;
    // The size of this list also serves as the expected number of line points.
    std::vector<glm::vec3> expected;
};

class StringRendererCountTest : public StringRendererTest, public ::testing::WithParamInterface<CountCase> {};

// The string is 8 units long, so five samples leave four gaps of 2 units. One sample has no gap to
// divide by and gives just the start, and zero samples give an empty line.
TEST_P(StringRendererCountTest, OtherCountsSpreadTheirPointsTheSameWay) {
    engine::GameObject& go = world.Create("String");
    go.SetActive(false);
    StringRenderer& string = go.AddComponent<StringRenderer>();
    string.sampleCount = GetParam().sampleCount;
    string.samplePoints = {&Point({0, 0, 0}), &Point({0, 0, 8})};
    go.SetActive(true);
    world.Step(2);
    const engine::LineRenderer& line = Line(string);
    // This must be an ASSERT, because the loop below indexes the expected list by the line's own
    // count.
    ASSERT_EQ(line.positionCount(), static_cast<int>(GetParam().expected.size()));
    for (int i = 0; i < line.positionCount(); ++i)
        EXPECT_THAT(line.GetPosition(i), IsNear(GetParam().expected[static_cast<size_t>(i)], 1e-3f));
}

// The last argument names each case by its count, such as 5Samples. GoogleTest requires these
// names to be unique, so two cases cannot share a sample count.
INSTANTIATE_TEST_SUITE_P(Counts, StringRendererCountTest,
                         ::testing::Values(CountCase{2, {{0, 0, 0}, {0, 0, 8}}},
                                           CountCase{5,
                                                     {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}}},
                                           CountCase{1, {{0, 0, 0}}}, CountCase{0, {}}),
                         [](const auto& info) { return std::to_string(info.param.sampleCount) + "Samples"; });

}  // namespace
