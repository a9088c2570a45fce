/*
 * Checks the tweens that drive a transform or a plain value, from moves and turns to curves,
 * colours and vectors. A test makes a tween, plays it with Run at 60 updates a second and compares
 * the pose, or the value handed to a callback, with worked numbers, often at half time and at the
 * end. The fixture's child hangs under a moved, turned and scaled parent, so mixing up world and
 * local space gives a wrong result. The engine keeps a tween going after its returned description
 * is dropped, so many tests hold no handle.
 */
#include "platform/tween/tweens.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/transform.h"
#include "tests/platform/tween/tween_test_support.h"
#include "tests/support/vector_near.h"

namespace engine {
namespace {

using engine::testing::IsNear;

using tween_test::kFrame;

// Same rotation (q and −q are one rotation).
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    // The dot product of unit quaternions is the cosine of half the angle between them, up to
    // sign. A tolerance of 1e-5 therefore accepts rotations up to about half a degree apart.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class TweensTest : public tween_test::TweenFixture {
  protected:
    // A parent that is moved, turned and scaled, so world and local space differ.
    TweensTest() {
        parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        parent.SetLocalScale(glm::vec3(2.0f));
        child.SetParent(&parent, false);
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
    }
    // Declared before the child, so it is destroyed after the child that hangs from it.
    Transform parent;
    Transform child;
};

// ---- Per-axis moves touch only their coordinate ----

struct AxisCase {
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the case.
    friend void PrintTo(const AxisCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<TweenDescr(Transform&)> make;  // moves one coordinate to 7 over 0.5 s
    bool world;
    int axis;
};

class TweensAxisTest : public TweensTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(TweensAxisTest, MovesItsCoordinateAndLeavesTheOthersToWhoeverSetsThem) {
    const AxisCase& c = GetParam();
    // Reads in the space the case tweens in, so the start, the midpoint and the end are all
    // compared in the same coordinates.
    const auto read = [&] { return c.world ? child.position() : child.localPosition(); };
    const glm::vec3 start = read();
    c.make(child);
    Run(15);
    // 15 updates are 0.25 s, half of the tween. For LocalY, which starts at 2, that is (2 + 7) / 2
    // = 4.5.
    EXPECT_NEAR(read()[c.axis], (start[c.axis] + 7.0f) / 2.0f, 1e-4f);
    // Something else moves the other two coordinates mid-way; the tween must not undo that.
    glm::vec3 moved = read();
    for (int i = 0; i < 3; ++i)
        if (i != c.axis) moved[i] += 4.0f;
    if (c.world)
        child.SetPosition(moved);
    else
        child.SetLocalPosition(moved);
    // The second half. For LocalY the others were pushed from 1 and 3 to 5 and 7, so the child
    // must end at (5, 7, 7).
    Run(15);
    glm::vec3 expected = moved;
    expected[c.axis] = 7.0f;
    EXPECT_THAT(read(), IsNear(expected, 1e-4f));
}

// The last lambda makes the case name the suffix of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Axes, TweensAxisTest,
    ::testing::Values(
        AxisCase{"X", [](Transform& t) { return Tweens::MoveX(&t, 7.0f, 0.5f); }, true, 0},
        AxisCase{"Y", [](Transform& t) { return Tweens::MoveY(&t, 7.0f, 0.5f); }, true, 1},
        AxisCase{"Z", [](Transform& t) { return Tweens::MoveZ(&t, 7.0f, 0.5f); }, true, 2},
        AxisCase{"LocalX", [](Transform& t) { return Tweens::MoveLocalX(&t, 7.0f, 0.5f); }, false, 0},
        AxisCase{"LocalY", [](Transform& t) { return Tweens::MoveLocalY(&t, 7.0f, 0.5f); }, false, 1},
        AxisCase{"LocalZ", [](Transform& t) { return Tweens::MoveLocalZ(&t, 7.0f, 0.5f); }, false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Start pose ----

TEST_F(TweensTest, ATransformTweenReadsItsStartPoseWhenItStartsMovingNotWhenItIsMade) {
    TweenDescr move = Tweens::MoveLocal(&child, glm::vec3(0.0f), 0.5f).setDelay(0.1f);
    child.SetLocalPosition({4.0f, 0.0f, 0.0f});  // moved during the delay
    // Five updates are short of the 0.1 s delay, so the tween has not yet touched the position set
    // above.
    Run(5);
    EXPECT_EQ(child.localPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
    Run(16);  // starts at 0.1 s, then a quarter second of its half second
    EXPECT_THAT(move.from(), IsNear(glm::vec3{4.0f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_THAT(child.localPosition(), IsNear(glm::vec3{2.0f, 0.0f, 0.0f}, 1e-4f));
}

TEST_F(TweensTest, AStartValueSetByTheCallerIsKept) {
    // Half-way from -2 to 2 is 0. Had the tween read its start from the child, whose local z is 3,
    // it would be at 2.5.
    Tweens::MoveLocalZ(&child, 2.0f, 0.5f).setFrom(-2.0f);
    Run(15);
    EXPECT_NEAR(child.localPosition().z, 0.0f, 1e-4f);
}

TEST_F(TweensTest, MoveEndsAtTheWorldPositionAndMoveLocalAtTheLocalOne) {
    Tweens::Move(&child, glm::vec3(1.0f, 2.0f, 3.0f), 0.25f);
    Run(15);
    EXPECT_THAT(child.position(), IsNear(glm::vec3{1.0f, 2.0f, 3.0f}, 1e-4f));
    Tweens::MoveLocal(&child, glm::vec3(1.0f, 2.0f, 3.0f), 0.25f);
    Run(15);
    EXPECT_THAT(child.localPosition(), IsNear(glm::vec3{1.0f, 2.0f, 3.0f}, 1e-4f));
}

TEST_F(TweensTest, ScaleTweensTheLocalScale) {
    child.SetLocalScale(glm::vec3(1.0f));
    Tweens::Scale(&child, glm::vec3(3.0f, 1.0f, 0.0f), 0.5f);
    // Half-way from (1, 1, 1), each axis going its own way: up to 2, unchanged at 1, down to 0.5.
    Run(15);
    EXPECT_THAT(child.localScale(), IsNear(glm::vec3{2.0f, 1.0f, 0.5f}, 1e-4f));
}

// ---- Rotations ----

TEST_F(TweensTest, RotateTakesTheShortestTurnToItsEndRotation) {
    Transform t;
    t.SetEulerAngles({0.0f, 350.0f, 0.0f});
    Tweens::Rotate(&t, glm::vec3(0.0f, 30.0f, 0.0f), 0.5f);
    Run(15);  // half-way along the 40° turn through 0, not the 320° one the other way
    ExpectSameRotation(t.rotation(), EulerToQuat({0.0f, 10.0f, 0.0f}));
    Run(15);
    ExpectSameRotation(t.rotation(), EulerToQuat({0.0f, 30.0f, 0.0f}));
}

TEST_F(TweensTest, RotateLocalEndsAtItsLocalRotationUnderATurnedParent) {
    // The parent is turned by 90° about y, so reaching this rotation in world space instead would
    // leave a different local one.
    const glm::quat target = EulerToQuat({20.0f, 0.0f, 45.0f});
    Tweens::RotateLocal(&child, glm::vec3(20.0f, 0.0f, 45.0f), 0.25f);
    Run(15);
    ExpectSameRotation(child.localRotation(), target);
}

TEST_F(TweensTest, RotateAroundTurnsAboutAWorldAxisFromTheRotationAtStartAndKeepsThePosition) {
    child.SetRotation(EulerToQuat({30.0f, 0.0f, 0.0f}));
    const glm::quat start = child.rotation();
    const glm::vec3 position = child.position();
    // The axis has length 2 while the expected turns use a unit axis: its length must not change
    // the angle.
    Tweens::RotateAround(&child, glm::vec3(0.0f, 0.0f, 2.0f), 90.0f, 0.5f);
    Run(15);
    // The turn multiplies from the left because it is about a world axis; the local variant below
    // multiplies from the right, which turns about the object's own axis.
    ExpectSameRotation(child.rotation(), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)) * start);
    Run(15);
    ExpectSameRotation(child.rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) * start);
    EXPECT_THAT(child.position(), IsNear(position, 1e-4f));
}

TEST_F(TweensTest, RotateAroundLocalTurnsAboutTheObjectsOwnAxis) {
    child.SetLocalRotation(EulerToQuat({0.0f, 0.0f, 30.0f}));
    const glm::quat start = child.localRotation();
    Tweens::RotateAroundLocal(&child, glm::vec3(1.0f, 0.0f, 0.0f), -60.0f, 0.25f);
    Run(15);
    ExpectSameRotation(child.localRotation(),
                       start * glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0)));
}

// ---- Bezier ----

TEST_F(TweensTest, MoveBezierFollowsTheCurveAndEndsOnItsLastPoint) {
    // At t = 1/2 the points weigh 1/8, 3/8, 3/8 and 1/8, which puts the child at (2, 3, 0).
    const glm::vec3 p0(0.0f), c1(0.0f, 4.0f, 0.0f), c2(4.0f, 4.0f, 0.0f), p3(4.0f, 0.0f, 0.0f);
    Tweens::MoveBezier(&child, p0, c1, c2, p3, 0.5f);
    Run(15);
    EXPECT_THAT(child.position(),
                IsNear((p0 + 3.0f * c1 + 3.0f * c2 + p3) / 8.0f, 1e-4f));  // the curve at t = 1/2
    Run(15);
    EXPECT_THAT(child.position(), IsNear(p3, 1e-4f));
    // The same curve backwards, now in the parent's space, so its end is compared with the local
    // position.
    Tweens::MoveBezierLocal(&child, p3, c2, c1, p0, 0.25f);
    Run(15);
    EXPECT_THAT(child.localPosition(), IsNear(p0, 1e-4f));
}

// ---- Values ----

TEST_F(TweensTest, AColourTweenBlendsRgbByXAndCarriesAlphaInY) {
    glm::vec4 shown(-1.0f);
    TweenDescr fade = Tweens::Color(TweenEngine::SharedOwner(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f),
                                    glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), 0.5f)
                          .setOnUpdateColor([&](glm::vec4 c) { shown = c; });
    // The tweened vector is not a colour: x runs from 0 to 1 as the blend between the two colours,
    // and y runs from the first alpha to the second.
    EXPECT_THAT(fade.from(), IsNear(glm::vec3{0.0f, 1.0f, 0.0f}, 1e-4f));
    EXPECT_THAT(fade.to(), IsNear(glm::vec3{1.0f, 0.0f, 0.0f}, 1e-4f));
    Run(15);
    EXPECT_NEAR(shown.r, 0.5f, 1e-4f);
    EXPECT_NEAR(shown.b, 0.5f, 1e-4f);
    EXPECT_NEAR(shown.a, 0.5f, 1e-4f);
    // From (0, a, 0): the start colour with alpha a.
    fade.setFrom(glm::vec3(0.0f, 0.3f, 0.0f)).GoToRatio(0.0f);
    EXPECT_EQ(shown, glm::vec4(1.0f, 0.0f, 0.0f, 0.3f));
}

TEST_F(TweensTest, AlphaFlickerBlinksBetweenOpaqueAndTheTargetAlpha) {
    glm::vec4 shown(-1.0f);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    Tweens::Color(nullptr, red, glm::vec4(1.0f, 0.0f, 0.0f, 0.3f), 0.1f)
        .setLoopPingPong(1)
        .setOnUpdateColor([&](glm::vec4 c) { shown = c; });
    // One ping-pong is a way out and a way back of 0.1 s each, 6 updates apiece, so this stops at
    // the far end.
    Run(6);
    EXPECT_NEAR(shown.a, 0.3f, 1e-4f);
    EXPECT_EQ(glm::vec3(shown), glm::vec3(1.0f, 0.0f, 0.0f));
    Run(6);
    EXPECT_EQ(shown, red);
}

TEST_F(TweensTest, VectorTweensHandTheirUpdateCallbackTheCurrentValue) {
    glm::vec2 v2(0.0f);
    glm::vec3 v3(0.0f);
    Tweens::Value(nullptr, glm::vec2(0.0f, 10.0f), glm::vec2(2.0f, 20.0f), 0.5f)
        .setOnUpdateVector2([&](glm::vec2 v) { v2 = v; });
    Tweens::Value(nullptr, glm::vec3(1.0f), glm::vec3(3.0f), 0.5f)
        .setEase(Ease::InQuad)
        .setOnUpdateVector3([&](glm::vec3 v) { v3 = v; });
    // Half time. InQuad squares the ratio, so the 3D value has covered only a quarter of its way:
    // 1 + 2 * 0.25 = 1.5.
    Run(15);
    EXPECT_NEAR(v2.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v2.y, 15.0f, 1e-3f);
    EXPECT_THAT(v3, IsNear(glm::vec3(1.5f), 1e-4f));
}

TEST_F(TweensTest, TransformTweensNeedALiveTransform) {
    Ref<Transform> gone;
    {
        Transform t;
        // The reference outlives the transform, which is destroyed at the closing brace; using it
        // then counts as null.
        gone = &t;
    }
    EXPECT_THROW(Tweens::MoveX(gone, 1.0f, 1.0f), NullReferenceError);
    EXPECT_THROW(Tweens::Scale(nullptr, glm::vec3(1.0f), 1.0f), NullReferenceError);
    // The throw must come before anything is registered, or a tween without a target would be left
    // running.
    EXPECT_EQ(TweenEngine::RunningCount(), 0);
}

}  // namespace
}  // namespace engine
