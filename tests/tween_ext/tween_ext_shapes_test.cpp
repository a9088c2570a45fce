/*
 * Checks the tween helpers for vector shapes: float members, disc angles and colours. Most of the
 * float coverage comes from one table that pairs a property with its end-value and range helpers,
 * and two tests loop over it. A test starts a tween, steps a world in 0.05 s frames and compares
 * the property with the value linear progress gives. Further tests fix what happens when two
 * tweens share a property, when the object is destroyed and when the shape is null.
 */
#include "tween_ext/tween_ext_shapes.h"

#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/shapes/shapes.h"
#include "platform/tween/tween_descr.h"
#include "tests/support/test_world.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using engine::TweenDescr;

// All six shapes sit on one object, so tweens of different shapes share the same target, and
// destroying go ends any of them. The components are added through go, which must therefore be
// declared before them, and world before go.
class TweenExtShapeTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::GameObject& go = world.Create("Shapes");
    engine::Line& line = go.AddComponent<engine::Line>();
    engine::Disc& disc = go.AddComponent<engine::Disc>();
    engine::Rectangle& rect = go.AddComponent<engine::Rectangle>();
    engine::Sphere& sphere = go.AddComponent<engine::Sphere>();
    engine::Torus& torus = go.AddComponent<engine::Torus>();
    engine::Cone& cone = go.AddComponent<engine::Cone>();

    // One float member: the property it writes and its two tween forms.
    struct Member {
        std::string name;
        // Returns a reference, so the tests both set the starting value and read the result
        // through it.
        std::function<float&(TweenExtShapeTest&)> property;
        std::function<TweenDescr(TweenExtShapeTest&, float)> to;
        std::function<TweenDescr(TweenExtShapeTest&, glm::vec2)> range;
    };
    // The table is static and holds no fixture. Its lambdas take the running test as an argument,
    // so the shapes they touch belong to the test that calls them.
    static std::vector<Member> Members() {
        using T = TweenExtShapeTest;
        using S = TweenExtShape;
        // A new float member needs one row here to be covered by both the end-value and the range
        // test. For the rectangle, TweenRadius writes cornerRadius, while for the other shapes it
        // writes radius.
        return {
            {"line thickness", [](T& t) -> float& { return t.line.thickness; },
             [](T& t, float v) { return S::TweenThick(&t.line, v); },
             [](T& t, glm::vec2 r) { return S::TweenThick(&t.line, r); }},
            {"disc radius", [](T& t) -> float& { return t.disc.radius; },
             [](T& t, float v) { return S::TweenRadius(&t.disc, v); },
             [](T& t, glm::vec2 r) { return S::TweenRadius(&t.disc, r); }},
            {"disc thickness", [](T& t) -> float& { return t.disc.thickness; },
             [](T& t, float v) { return S::TweenThick(&t.disc, v); },
             [](T& t, glm::vec2 r) { return S::TweenThick(&t.disc, r); }},
            {"rectangle thickness", [](T& t) -> float& { return t.rect.thickness; },
             [](T& t, float v) { return S::TweenThick(&t.rect, v); },
             [](T& t, glm::vec2 r) { return S::TweenThick(&t.rect, r); }},
            {"rectangle corner radius", [](T& t) -> float& { return t.rect.cornerRadius; },
             [](T& t, float v) { return S::TweenRadius(&t.rect, v); },
             [](T& t, glm::vec2 r) { return S::TweenRadius(&t.rect, r); }},
            {"rectangle width", [](T& t) -> float& { return t.rect.width; },
             [](T& t, float v) { return S::TweenWidth(&t.rect, v); },
             [](T& t, glm::vec2 r) { return S::TweenWidth(&t.rect, r); }},
            {"rectangle height", [](T& t) -> float& { return t.rect.height; },
             [](T& t, float v) { return S::TweenHeight(&t.rect, v); },
             [](T& t, glm::vec2 r) { return S::TweenHeight(&t.rect, r); }},
            {"sphere radius", [](T& t) -> float& { return t.sphere.radius; },
             [](T& t, float v) { return S::TweenRadius(&t.sphere, v); },
             [](T& t, glm::vec2 r) { return S::TweenRadius(&t.sphere, r); }},
            {"torus thickness", [](T& t) -> float& { return t.torus.thickness; },
             [](T& t, float v) { return S::TweenThick(&t.torus, v); },
             [](T& t, glm::vec2 r) { return S::TweenThick(&t.torus, r); }},
            {"torus radius", [](T& t) -> float& { return t.torus.radius; },
             [](T& t, float v) { return S::TweenRadius(&t.torus, v); },
             [](T& t, glm::vec2 r) { return S::TweenRadius(&t.torus, r); }},
            {"cone radius", [](T& t) -> float& { return t.cone.radius; },
             [](T& t, float v) { return S::TweenRadius(&t.cone, v); },
             [](T& t, glm::vec2 r) { return S::TweenRadius(&t.cone, r); }},
            {"cone length", [](T& t) -> float& { return t.cone.length; },
             [](T& t, float v) { return S::TweenLength(&t.cone, v); },
             [](T& t, glm::vec2 r) { return S::TweenLength(&t.cone, r); }},
        };
    }
};

TEST_F(TweenExtShapeTest, EndValueFormsRunFromTheCurrentValueOverHalfASecond) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        member.property(*this) = 4.0f;
        const TweenDescr tween = member.to(*this, 2.0f);
        EXPECT_EQ(tween.duration(), 0.5f);
        EXPECT_EQ(tween.target().Get(), &go);
        member.property(*this) = 100.0f;  // the start was read when the tween was made
        world.StepSeconds(0.25);
        // Halfway from 4 to 2 is 3. Had the start been read at the first update instead, it would
        // be 100 and the midpoint 51.
        EXPECT_NEAR(member.property(*this), 3.0f, 1e-4f);
        world.StepSeconds(0.25);
        EXPECT_FLOAT_EQ(member.property(*this), 2.0f);
        EXPECT_FALSE(tween);
    }
}

TEST_F(TweenExtShapeTest, RangeFormsIgnoreTheCurrentValue) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        // 5 lies outside the range, so a tween that started from the current value would miss the
        // 0.2 expected after one frame.
        member.property(*this) = 5.0f;
        const TweenDescr tween = member.range(*this, glm::vec2(0.0f, 2.0f));
        EXPECT_EQ(tween.duration(), 0.5f);
        world.Step();
        EXPECT_NEAR(member.property(*this), 0.2f, 1e-4f);  // one 0.05 s frame into 0 → 2
        // Together with the first frame this passes the end of the half second, so the tween is
        // over before the next member is tried.
        world.StepSeconds(0.5);
        EXPECT_FLOAT_EQ(member.property(*this), 2.0f);
    }
}

TEST_F(TweenExtShapeTest, RangeRadiusWritesTheRangeStartAtTheFirstUpdate) {
    disc.radius = 5.0f;
    // Over 1000 s one frame moves the radius by 2 * 0.05 / 1000 = 0.0001, which is below the
    // tolerance. What is left to see is the range start replacing the 5.
    TweenExtShape::TweenRadius(&disc, glm::vec2(0.0f, 2.0f)).setTime(1000.0f);
    world.Step();
    EXPECT_NEAR(disc.radius, 0.0f, 1e-3f);
}

TEST_F(TweenExtShapeTest, DashOffsetRunsFromTheCurrentOffset) {
    disc.dashOffset = 1.0f;
    TweenExtShape::TweenDashOffset(&disc, 0.0f);
    // Half of the half-second default takes the offset from 1 to 0.5.
    world.StepSeconds(0.25);
    EXPECT_NEAR(disc.dashOffset, 0.5f, 1e-4f);
    world.StepSeconds(0.25);
    EXPECT_EQ(disc.dashOffset, 0.0f);
}

// The descriptor's from and to are in degrees while the disc's field is in radians, so the helper
// converts when it reads the start and again when it writes.
TEST_F(TweenExtShapeTest, AnglesTweenInDegreesAndStoreRadians) {
    disc.angRadiansEnd = kPi;
    const TweenDescr tween = TweenExtShape::TweenAngleEnd(&disc, 90.0f);
    EXPECT_FLOAT_EQ(tween.from().x, 180.0f);
    EXPECT_FLOAT_EQ(tween.to().x, 90.0f);
    world.StepSeconds(0.25);
    // Halfway from 180 to 90 degrees is 135, which is 0.75 of pi.
    EXPECT_NEAR(disc.angRadiansEnd, 0.75f * kPi, 1e-4f);
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(disc.angRadiansEnd, kPi / 2.0f);
}

TEST_F(TweenExtShapeTest, EveryAngleFormEndsAtItsDegreesInRadians) {
    using S = TweenExtShape;
    struct Row {
        std::string name;
        std::function<TweenDescr(engine::Disc*)> start;
        // Tells which of the two disc angles the row's tween writes, so one loop can check both.
        float engine::Disc::*angle;
        // The expected start: the current angle for the end-value form, otherwise the one given in
        // the call.
        float fromDegrees;
        float toDegrees;
    };
    const std::vector<Row> rows = {
        {"start, end value", [](engine::Disc* d) { return S::TweenAngleStart(d, 270.0f); },
         &engine::Disc::angRadiansStart, 90.0f, 270.0f},
        {"start, range", [](engine::Disc* d) { return S::TweenAngleStart(d, glm::vec2(-90.0f, 45.0f)); },
         &engine::Disc::angRadiansStart, -90.0f, 45.0f},
        {"start, from and to", [](engine::Disc* d) { return S::TweenAngleStart(d, 10.0f, 20.0f); },
         &engine::Disc::angRadiansStart, 10.0f, 20.0f},
        {"end, range", [](engine::Disc* d) { return S::TweenAngleEnd(d, glm::vec2(360.0f, 0.0f)); },
         &engine::Disc::angRadiansEnd, 360.0f, 0.0f},
        {"end, from and to", [](engine::Disc* d) { return S::TweenAngleEnd(d, 0.0f, 720.0f); },
         &engine::Disc::angRadiansEnd, 0.0f, 720.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, because the earlier rows leave their own end value in this
        // field.
        disc.angRadiansStart = kPi / 2.0f;  // 90 degrees, read only by the end-value form
        const TweenDescr tween = row.start(&disc);
        EXPECT_NEAR(tween.from().x, row.fromDegrees, 1e-4f);
        EXPECT_FLOAT_EQ(tween.to().x, row.toDegrees);
        world.StepSeconds(0.5);
        // Angles are not wrapped to one turn: 720 degrees must arrive as 4 pi, and the range from
        // 360 to 0 runs down to 0.
        EXPECT_NEAR(disc.*row.angle, row.toDegrees * kPi / 180.0f, 1e-5f);
    }
}

TEST_F(TweenExtShapeTest, ColourMembersBlendEveryChannel) {
    using S = TweenExtShape;
    struct Row {
        std::string name;
        // A reference into the fixture's component, so the loop sets and reads the live colour.
        // The rows must not outlive the fixture.
        glm::vec4& colour;
        std::function<TweenDescr(glm::vec4)> start;
    };
    const std::vector<Row> rows = {
        {"torus colour", torus.color, [&](glm::vec4 to) { return S::TweenColor(&torus, to); }},
        {"line colour", line.color, [&](glm::vec4 to) { return S::TweenColor(&line, to); }},
        {"fill start", rect.fillColorStart, [&](glm::vec4 to) { return S::TweenFillStart(&rect, to); }},
        {"fill end", rect.fillColorEnd, [&](glm::vec4 to) { return S::TweenFillEnd(&rect, to); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.colour = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        // From opaque red to transparent blue, so red, blue and alpha all change and each reads
        // 0.5 halfway. Alpha is blended like the other channels.
        const TweenDescr tween = row.start(glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
        EXPECT_EQ(tween.duration(), 0.5f);
        world.StepSeconds(0.25);
        EXPECT_NEAR(row.colour.r, 0.5f, 1e-4f);
        EXPECT_NEAR(row.colour.b, 0.5f, 1e-4f);
        EXPECT_NEAR(row.colour.a, 0.5f, 1e-4f);
        world.StepSeconds(0.25);
        EXPECT_EQ(row.colour, glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    }
    EXPECT_EQ(rect.color, glm::vec4(1.0f));  // the fills leave the shape's own colour alone
}

// Starting a tween does not cancel one already running on the same property. Callers that want to
// replace a tween have to end the first one themselves.
TEST_F(TweenExtShapeTest, TwoUncancelledTweensOnOnePropertyBothRunAndTheLaterWins) {
    disc.thickness = 0.0f;
    const TweenDescr first = TweenExtShape::TweenThick(&disc, 0.1f);
    const TweenDescr second = TweenExtShape::TweenThick(&disc, 0.3f);
    // Halfway the first tween gives 0.05 and the second 0.15. The second is updated later in the
    // frame, so its value is the one that stays.
    world.StepSeconds(0.25);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_NEAR(disc.thickness, 0.15f, 1e-4f);  // the second one's value: both start from 0
    world.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(disc.thickness, 0.3f);
}

TEST_F(TweenExtShapeTest, TheCallerChainsOntoTheDescriptor) {
    sphere.radius = 0.0f;
    bool done = false;
    // The setters return the descriptor, so they can be chained before the first update. OutQuad
    // changes the path but not the end, so the radius is exactly 1 after two frames.
    TweenExtShape::TweenRadius(&sphere, 1.0f).setTime(0.1f).setEase(engine::Ease::OutQuad).setOnComplete([&] {
        done = true;
    });
    world.StepSeconds(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(sphere.radius, 1.0f);
}

TEST_F(TweenExtShapeTest, TheTweenEndsWithTheShapesObject) {
    // The half-second default leaves this tween unfinished after the single frame below, so a
    // false descriptor can only come from the destroyed object.
    const TweenDescr tween = TweenExtShape::TweenRadius(&disc, 3.0f);
    engine::DestroyImmediate(go);
    world.Step();
    EXPECT_FALSE(tween);
}

TEST_F(TweenExtShapeTest, AMissingShapeIsRefused) {
    // TweenRadius is overloaded by shape type, so null needs a cast to name one. The colour and
    // angle calls below compile with a plain nullptr.
    EXPECT_THROW(TweenExtShape::TweenRadius(static_cast<engine::Disc*>(nullptr), 1.0f),
                 engine::NullReferenceError);
    EXPECT_THROW(TweenExtShape::TweenColor(nullptr, glm::vec4(1.0f)), engine::NullReferenceError);
    EXPECT_THROW(TweenExtShape::TweenAngleEnd(nullptr, 0.0f, 1.0f), engine::NullReferenceError);
}

}  // namespace
