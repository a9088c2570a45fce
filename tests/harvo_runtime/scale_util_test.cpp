/*
 * Checks stretching that sets or multiplies one axis and changes others so that x * y * z stays
 * the same. The volume rules split the compensation between the two other axes, while the plane
 * rules put it all on the second axis of the pair and leave the third alone. Tables check the
 * plain vector functions first. The forms that write to an object or start a tween are then held
 * to the same worked values.
 */
#include "harvo_runtime/scale_util.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

using glm::vec3;

void ExpectScale(vec3 actual, vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct RuleRow {
    const char* name;
    // The parameter types pick the vector overload, as the same names also accept an object or a
    // transform.
    vec3 (*op)(vec3, float);
    vec3 from;
    float value;
    vec3 expected;
};

// Going from 1 to 0.4 leaves a factor of 1 / 0.4 = 2.5 to share, so each of the two other axes
// takes its square root.
const float kRoot25 = std::sqrt(2.5f);
// Doubling one axis leaves a factor of 0.5 for the two others, again a square root each.
const float kRootHalf = std::sqrt(0.5f);

TEST(ScaleUtilTest, TheRulesGiveTheWorkedValues) {
    // The first letter of a pair is the driven axis: ZX to 2 on (1, 2, 3) sets z to 2 and x to 1 *
    // 3 / 2 = 1.5, and y keeps its 2.
    const RuleRow rows[] = {
        {"volume X to 0.4", ScaleUtil::StretchToX, {1, 1, 1}, 0.4f, {0.4f, kRoot25, kRoot25}},
        {"plane XY to 0.4", ScaleUtil::StretchToXY, {1, 1, 1}, 0.4f, {0.4f, 2.5f, 1}},
        {"plane XZ by 0.5", ScaleUtil::StretchByXZ, {2, 1, 4}, 0.5f, {1, 1, 8}},
        {"volume Y by 2", ScaleUtil::StretchByY, {1, 2, 1}, 2.0f, {kRootHalf, 4, kRootHalf}},
        {"plane ZX to 2", ScaleUtil::StretchToZX, {1, 2, 3}, 2.0f, {1.5f, 2, 2}},
        {"plane YZ to 4", ScaleUtil::StretchToYZ, {3, 2, 1}, 4.0f, {3, 4, 0.5f}},
        {"volume Z by 4", ScaleUtil::StretchByZ, {2, 2, 1}, 4.0f, {1, 1, 4}},
        // A flat scale (one axis at 0) keeps the product of the other two.
        {"plane XY to 0.5, flat in Z", ScaleUtil::StretchToXY, {1, 1, 0}, 0.5f, {0.5f, 2, 0}},
        {"plane ZY by 2, flat in X", ScaleUtil::StretchByZY, {0, 3, 1}, 2.0f, {0, 1.5f, 2}},
    };
    for (const RuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        const vec3 out = row.op(row.from, row.value);
        ExpectScale(out, row.expected);
        // For the flat rows both products are 0, so there the expected vector carries the check.
        EXPECT_NEAR(out.x * out.y * out.z, row.from.x * row.from.y * row.from.z, 1e-4f);
    }
}

TEST(ScaleUtilTest, ANewValueOfZeroOrLessKeepsTheScale) {
    const vec3 s{1, 2, 3};
    for (float value : {0.0f, -1.0f}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ScaleUtil::StretchToX(s, value), s);
        EXPECT_EQ(ScaleUtil::StretchToZY(s, value), s);
        EXPECT_EQ(ScaleUtil::StretchByY(s, value), s);
        EXPECT_EQ(ScaleUtil::StretchByXZ(s, value), s);
    }
    // A zero axis makes the By product zero whatever the factor.
    EXPECT_EQ(ScaleUtil::StretchByX(vec3(0, 1, 1), 3.0f), vec3(0, 1, 1));
}

TEST(ScaleUtilTest, AxesAnOperationDoesNotHandleChangeNothing) {
    const vec3 s{1, 2, 3};
    for (Axis axis : {Axis::NONE, Axis::D2}) {
        EXPECT_EQ(ScaleUtil::StretchTo3D(s, 2.0f, axis), s);
        EXPECT_EQ(ScaleUtil::StretchTo2D(s, 2.0f, axis), s);
        EXPECT_EQ(ScaleUtil::StretchBy3D(s, 2.0f, axis), s);
        EXPECT_EQ(ScaleUtil::StretchBy2D(s, 2.0f, axis), s);
    }
    // A volume rule given a pair, or a plane rule given a single axis, also returns its input.
    EXPECT_EQ(ScaleUtil::StretchTo3D(s, 2.0f, Axis::XY), s);
    EXPECT_EQ(ScaleUtil::StretchTo2D(s, 2.0f, Axis::X), s);
}

TEST(ScaleUtilTest, OnlyThePairAxesAreTwoDimensional) {
    // This pins the enum's numbers: 0 to 4 must be single or special values and 5 to 10 pairs, so
    // inserting an axis in between breaks it.
    for (int value = 0; value <= 10; ++value)
        EXPECT_EQ(ScaleUtil::Is2D(static_cast<Axis>(value)), value >= 5) << value;
}

TEST(ScaleUtilTest, StretchToGivesTheCompensatingValue) {
    // The axis names the one left alone: with Y locked, (2, 1, 4) to 1 gives 2 * 4 / 1 = 8. NONE
    // or a pair gives the square root shared by two axes.
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 1}, 0.4f, Axis::Z), 2.5f, 1e-6f);
    EXPECT_NEAR(ScaleUtil::StretchTo({2, 1, 4}, 1.0f, Axis::Y), 8.0f, 1e-6f);
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 1}, 0.4f, Axis::NONE), kRoot25, 1e-6f);
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 1}, 0.4f, Axis::XY), kRoot25, 1e-6f);
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 0}, 0.5f, Axis::Z), 2.0f, 1e-6f);  // flat on the locked axis
}

class ScaleUtilTweenTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    // Must stay below world, which has to be constructed before it can create the object.
    engine::GameObject& go = world.Create("Card");
};

TEST_F(ScaleUtilTweenTest, TheApplyingFormsWriteTheLocalScale) {
    go.transform().SetLocalScale({2, 1, 4});
    ScaleUtil::StretchByXZ(go, 0.5f);
    ExpectScale(go.transform().localScale(), {1, 1, 8});
    ScaleUtil::StretchToX(go.transform(), 0.0f);
    ExpectScale(go.transform().localScale(), {1, 1, 8});
}

TEST_F(ScaleUtilTweenTest, LeanStretchToTargetsTheRuleFromTheScaleNowOverATenth) {
    const engine::TweenDescr pair = ScaleUtil::LeanStretchTo(go, 0.4f, Axis::XY);
    EXPECT_FLOAT_EQ(pair.duration(), 0.1f);
    ExpectScale(pair.to(), {0.4f, 2.5f, 1});
    // No step runs between these calls, so each one computes from (1, 1, 1) and not from a
    // half-finished tween.
    ExpectScale(ScaleUtil::LeanStretchTo(go, 0.4f, Axis::X).to(), {0.4f, kRoot25, kRoot25});
    ExpectScale(ScaleUtil::LeanStretchTo(go, 0.4f, Axis::D2).to(), {1, 1, 1});
    ExpectScale(ScaleUtil::LeanStretchTo(go, -2.0f, Axis::Y).to(), {1, 1, 1});
    world.StepSeconds(0.2);
    ExpectScale(go.transform().localScale(), {1, 1, 1});  // the last-made tween wins
}

TEST_F(ScaleUtilTweenTest, LeanStretchByComputesFromTheGivenScale) {
    // The object's own scale is a decoy: computing from (5, 5, 5) would give (2.5, 5, 10).
    go.transform().SetLocalScale({5, 5, 5});
    ExpectScale(ScaleUtil::LeanStretchBy(go, {2, 1, 4}, 0.5f, Axis::XZ).to(), {1, 1, 8});
    ExpectScale(ScaleUtil::LeanStretchBy(go.transform(), {1, 2, 1}, 2.0f, Axis::Y).to(),
                {kRootHalf, 4, kRootHalf});
}

}  // namespace
