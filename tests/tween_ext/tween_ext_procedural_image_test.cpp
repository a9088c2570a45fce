/*
 * Checks the tween helpers on two image types: one keeps its shape values in a record per shape,
 * the other in plain float members. A test sets a property, starts a tween, advances a world in
 * 0.05 s frames and compares the property with a value worked out from linear progress. The
 * returned descriptor is also read as a bool, which turns false once the tween has ended or its
 * object is gone. Tweens on a shape record work on a copy taken at the call, so the order in which
 * they start and finish decides what the record holds afterwards.
 */
#include "tween_ext/tween_ext_procedural_image.h"

#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_descr.h"
#include "platform/ui/basic_procedural_image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/procedural_image_base.h"
#include "tests/support/test_world.h"

namespace {

// The declaration order matters: world creates go, and go owns the image, so each member needs the
// one above it to be initialised first.
class TweenExtProceduralImageTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::GameObject& go = world.Create("Bar");
    engine::ProceduralImage& image = go.AddComponent<engine::ProceduralImage>();
};

TEST_F(TweenExtProceduralImageTest, TweenFillRunsFromTheCurrentFillToTheEndInASecond) {
    image.SetFillAmount(0.8f);
    const engine::TweenDescr tween = TweenExtProceduralImage::TweenFill(&image, 0.2f);
    EXPECT_EQ(tween.duration(), 1.0f);
    EXPECT_EQ(tween.target().Get(), &go);
    // Half of the one-second run takes the fill from 0.8 to the midpoint of 0.8 and 0.2, which is
    // 0.5.
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-4f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.2f, 1e-6f);
    EXPECT_FALSE(tween);
}

TEST_F(TweenExtProceduralImageTest, TheCallerChainsOntoTheDescriptorAndTheImageClamps) {
    image.SetFillAmount(0.5f);
    bool done = false;
    // The end value of 3 is passed on as it is and the image limits the fill to 1. The callback
    // captures done by reference, so the tween has to finish before this test returns; it does so
    // within the 0.2 s stepped below.
    TweenExtProceduralImage::TweenFill(&image, 3.0f).setTime(0.2f).setOnComplete([&] { done = true; });
    world.StepSeconds(0.2);
    EXPECT_TRUE(done);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(TweenExtProceduralImageTest, TheTweenEndsWithTheImagesObject) {
    const engine::TweenDescr tween = TweenExtProceduralImage::TweenFill(&image, 0.0f);
    // The descriptor outlives the object it targets. After one more update it reads false, so a
    // caller can hold it without tracking the image's lifetime.
    engine::DestroyImmediate(go);
    world.Step();
    EXPECT_FALSE(tween);
}

TEST_F(TweenExtProceduralImageTest, AMissingImageIsRefused) {
    // TweenFill has an overload for each image type, and the casts choose between them so that
    // both null checks are exercised.
    EXPECT_THROW(TweenExtProceduralImage::TweenFill(static_cast<engine::ProceduralImage*>(nullptr), 1.0f),
                 engine::NullReferenceError);
    EXPECT_THROW(
        TweenExtProceduralImage::TweenFill(static_cast<engine::BasicProceduralImage*>(nullptr), 1.0f),
        engine::NullReferenceError);
}

// The pointer type selects the overload: TweenOutline also has a colour form, and the vec2
// parameter here picks the float range. The helpers must take the base image type exactly, since
// function pointers with different parameter types do not convert.
TEST_F(TweenExtProceduralImageTest, ARangeLeavesThePropertyUntilTheFirstUpdateThenRunsAcrossIt) {
    using Op = engine::TweenDescr (*)(engine::ProceduralImageBase*, glm::vec2);
    struct Row {
        const char* name;
        Op op;
        float engine::ProceduralImage::*field;
    };
    const Row rows[] = {
        {"stroke", &TweenExtProceduralImage::TweenStroke, &engine::ProceduralImage::strokeWidth},
        {"fall-off", &TweenExtProceduralImage::TweenFallOff, &engine::ProceduralImage::falloff},
        {"outline", &TweenExtProceduralImage::TweenOutline, &engine::ProceduralImage::outlineWidth},
        {"rotation", &TweenExtProceduralImage::TweenRotation, &engine::ProceduralImage::shapeRotation},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 9 lies outside the range 2 to 6, so a write made at the call, before any update, would
        // show up in the check below.
        image.*row.field = 9.0f;
        const engine::TweenDescr tween = row.op(&image, glm::vec2(2.0f, 6.0f));
        EXPECT_EQ(tween.duration(), 0.5f);
        EXPECT_EQ(image.*row.field, 9.0f);
        // One frame is a tenth of the half second: 2 + 4 * 0.1 = 2.4.
        world.Step();
        EXPECT_NEAR(image.*row.field, 2.4f, 1e-4f);
        // With the frame already taken this runs 0.05 s past the end, so the tween is finished
        // before the next row starts.
        world.StepSeconds(0.5);
        EXPECT_NEAR(image.*row.field, 6.0f, 1e-5f);
    }
}

TEST_F(TweenExtProceduralImageTest, ColourAlphaAndOutlineColourForms) {
    image.color = glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(TweenExtProceduralImage::TweenAlpha(&image, glm::vec2(0.2f, 0.8f)).duration(), 1.0f);
    // A twentieth of the way from 0.2 to 0.8 is 0.2 + 0.6 * 0.05 = 0.23. The red channel is
    // checked too, because an alpha tween must leave the colour alone.
    world.Step();
    EXPECT_NEAR(image.color.a, 0.23f, 1e-4f);
    EXPECT_EQ(image.color.r, 1.0f);
    world.StepSeconds(1.0);
    // A vec4 selects the colour form of TweenOutline, where a vec2 would tween the width. It runs
    // together with TweenColor because the two write separate properties.
    TweenExtProceduralImage::TweenOutline(&image, glm::vec4(0, 1, 0, 1));
    TweenExtProceduralImage::TweenColor(&image, glm::vec4(0, 0, 1, 1));
    world.StepSeconds(1.0);
    EXPECT_EQ(image.outlineColor, glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(image.color.b, 1.0f, 1e-5f);
    TweenExtProceduralImage::TweenFill(&image, glm::vec2(0.25f, 0.75f));
    world.Step();
    EXPECT_NEAR(image.fillAmount(), 0.275f, 1e-4f);
}

TEST_F(TweenExtProceduralImageTest, RecordTweensAssignTheirCopyBack) {
    image.shape = engine::ProceduralShape::StarPolygon;
    image.starPolygon.inset = 0.5f;
    // The tween copies the whole starPolygon record here, changes inset in its copy and assigns
    // the copy back at each update. Other fields therefore return to what they were at this call,
    // which is why sideCount ends at 5 and not 8.
    TweenExtProceduralImage::TweenInset(&image, 0.0f);
    image.starPolygon.sideCount = 8.0f;  // changed meanwhile: overwritten by the copy
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.starPolygon.inset, 0.0f, 1e-6f);
    EXPECT_EQ(image.starPolygon.sideCount, 5.0f);
    TweenExtProceduralImage::TweenSideCount(&image, glm::vec2(3.0f, 7.0f));
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.starPolygon.sideCount, 7.0f, 1e-5f);
    // Two tweens of one record each hold a copy: the one updated last in a frame wins the record.
    TweenExtProceduralImage::TweenSideCount(&image, 3.0f);
    // This copy is taken while sideCount is still 7. It is updated after the side count tween and
    // writes that 7 back over the other's progress, so the offset arrives at its end and the 3
    // never does.
    TweenExtProceduralImage::TweenOffset(&image, glm::vec2(4.0f, -4.0f));
    world.StepSeconds(0.5);
    EXPECT_EQ(image.starPolygon.offset, glm::vec2(4.0f, -4.0f));
    EXPECT_EQ(image.starPolygon.sideCount, 7.0f);
    image.circle.radius = 10.0f;
    TweenExtProceduralImage::TweenRadius(&image, 30.0f);
    // The radius is halfway through its half second, from 10 to 30, so it reads 20.
    world.StepSeconds(0.25);
    EXPECT_NEAR(image.circle.radius, 20.0f, 1e-4f);
}

// Shapes without the value in question give an empty descriptor instead of an error. The two flags
// say which calls should return a live one for that shape.
TEST_F(TweenExtProceduralImageTest, CornerAndTipTweensFollowTheCurrentShape) {
    struct Row {
        engine::ProceduralShape shape;
        bool corners;
        bool tips;
    };
    const Row rows[] = {
        {engine::ProceduralShape::None, false, false},
        {engine::ProceduralShape::Circle, false, false},
        {engine::ProceduralShape::Triangle, true, false},
        {engine::ProceduralShape::Rectangle, true, false},
        {engine::ProceduralShape::Pentagon, true, true},
        {engine::ProceduralShape::Hexagon, true, true},
        {engine::ProceduralShape::StarPolygon, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.shape));
        // From here each row uses the badge it creates after the restart, and leaves the fixture's
        // own go and image alone.
        world.Restart(0.05f);
        engine::GameObject& owner = world.Create("Badge");
        auto& badge = owner.AddComponent<engine::ProceduralImage>();
        badge.shape = row.shape;
        // One at a time: each holds its own copy of the shape record.
        EXPECT_EQ(
            static_cast<bool>(TweenExtProceduralImage::TweenCornerRadius(&badge, glm::vec2(2.0f, 8.0f))),
            row.corners);
        // Finishing this tween before the next call matters: the tip tweens then copy a record
        // whose corner radius is already 8, so writing it back keeps that value. For a shape
        // without corners this just passes the time.
        world.StepSeconds(0.5);
        EXPECT_EQ(static_cast<bool>(TweenExtProceduralImage::TweenTipSize(&badge, 3.0f)), row.tips);
        world.StepSeconds(0.5);
        EXPECT_EQ(static_cast<bool>(TweenExtProceduralImage::TweenTipRadius(&badge, glm::vec2(1.0f, 5.0f))),
                  row.tips);
        world.StepSeconds(0.5);
        // The accessors are dereferenced only for shapes expected to have the value; for the
        // others there may be nothing to read.
        if (row.corners) {
            EXPECT_NEAR(*badge.CornerRadius(), 8.0f, 1e-5f);
        }
        if (row.tips) {
            EXPECT_NEAR(*badge.TipSize(), 3.0f, 1e-5f);
            EXPECT_NEAR(*badge.TipRadius(), 5.0f, 1e-5f);
        }
    }
}

TEST_F(TweenExtProceduralImageTest, TweenGradientTurnsTheStartColourThenTheEndColour) {
    using Key = engine::Gradient::ColorKey;
    engine::GradientEffect& effect = image.gradientEffect;
    effect.enabled = true;
    // The target gradient has two colour keys and this one has three, with the middle key at 0.4.
    // Only the first and last colours should move, and the alpha keys differ from the target's so
    // that a change to them would be noticed.
    effect.gradient.SetKeys({Key{{1, 0, 0}, 0.0f}, Key{{0, 1, 0}, 0.4f}, Key{{0, 0, 1}, 1.0f}},
                            {{1.0f, 0.0f}, {0.5f, 1.0f}});
    engine::Gradient to;
    to.SetKeys({Key{{0, 0, 0}, 0.0f}, Key{{1, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});

    // The sequence lasts one second: the first half moves the first key's colour to the target's
    // first colour, the second half moves the last key's colour to the target's last.
    const engine::TweenSequence sequence = TweenExtProceduralImage::TweenGradient(&image, to);
    EXPECT_NEAR(sequence.duration(), 1.0, 1e-6);
    // The record was copied at the call: this change is overwritten at the first update.
    effect.direction = engine::GradientDirection::Radial;
    const struct {
        // Times count from the start of the sequence. At 0.25 red is halfway to black and blue is
        // untouched; at 0.75 the start is black and blue is halfway to white, which is (0.5, 0.5,
        // 1).
        double at;
        glm::vec3 start, end;
    } rows[] = {
        {0.25, {0.5f, 0, 0}, {0, 0, 1}},
        {0.5, {0, 0, 0}, {0, 0, 1}},
        {0.75, {0, 0, 0}, {0.5f, 0.5f, 1}},
        {1.0, {0, 0, 0}, {1, 1, 1}},
    };
    double now = 0.0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        // The rows hold absolute times, so the world advances by the difference from the previous
        // row.
        world.StepSeconds(row.at - now);
        now = row.at;
        const auto& keys = image.gradientEffect.gradient.colorKeys;
        // This has to be an ASSERT, because the lines below index keys up to 2 and must not run on
        // a shorter list.
        ASSERT_EQ(keys.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(keys[0].color[i], row.start[i], 1e-4f);
            EXPECT_NEAR(keys[2].color[i], row.end[i], 1e-4f);
        }
        EXPECT_EQ(keys[1].color, glm::vec3(0, 1, 0));  // keys in between and key times stay
        EXPECT_EQ(keys[1].time, 0.4f);
        EXPECT_EQ(image.gradientEffect.gradient.alphaKeys[1].alpha, 0.5f);
        EXPECT_EQ(image.gradientEffect.direction, engine::GradientDirection::Horizontal);
        EXPECT_TRUE(image.gradientEffect.enabled);
    }
    EXPECT_FALSE(sequence);
}

TEST_F(TweenExtProceduralImageTest, TweenGradientEndsWithTheImageAndRefusesAMissingOne) {
    const engine::TweenSequence sequence = TweenExtProceduralImage::TweenGradient(&image, engine::Gradient{});
    engine::DestroyImmediate(go);
    world.StepSeconds(1.0);  // both steps end silently with their object, then the schedule
    EXPECT_FALSE(sequence);
    EXPECT_THROW(TweenExtProceduralImage::TweenGradient(nullptr, engine::Gradient{}),
                 engine::NullReferenceError);
}

// The same set-up for the plain image type, whose shape values are direct members rather than
// fields of a record.
class TweenExtBasicImageTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};
    engine::GameObject& go = world.Create("Badge");
    engine::BasicProceduralImage& image = go.AddComponent<engine::BasicProceduralImage>();
};

TEST_F(TweenExtBasicImageTest, FloatMembersRunFromNowOrAcrossTheirRangeInHalfASecond) {
    using Image = engine::BasicProceduralImage;
    using To = engine::TweenDescr (*)(Image*, float);
    using Range = engine::TweenDescr (*)(Image*, glm::vec2);
    // Both forms are stored as plain function pointers taking this image type. Lambdas without
    // captures convert to them, and the call inside converts the image pointer to whatever base
    // type the helper declares.
    struct Row {
        const char* name;
        To to;
        Range range;
        float Image::*field;
    };
    // Each member in both forms, by name, whichever image type it is declared for.
#define ROW(label, Member, field)                                                                      \
    {                                                                                                  \
        label, [](Image* i, float v) { return TweenExtProceduralImage::Member(i, v); },                \
            [](Image* i, glm::vec2 r) { return TweenExtProceduralImage::Member(i, r); }, &Image::field \
    }
    // To cover another float member, add a ROW with its label, helper name and field. The helper
    // needs both an end-value and a range form.
    const Row rows[] = {
        ROW("stroke", TweenStroke, strokeWidth),    ROW("fall-off", TweenFallOff, falloff),
        ROW("outline", TweenOutline, outlineWidth), ROW("rotation", TweenRotation, shapeRotation),
        ROW("radius", TweenRadius, radius),         ROW("inset", TweenInset, inset),
        ROW("sides", TweenSideCount, sideCount),
    };
#undef ROW
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        image.*row.field = 4.0f;
        const engine::TweenDescr tween = row.to(&image, 8.0f);
        EXPECT_EQ(tween.duration(), 0.5f);
        EXPECT_EQ(tween.target().Get(), &go);
        // Halfway through the half second the value is midway between 4 and 8, so 6.
        world.StepSeconds(0.25);
        EXPECT_NEAR(image.*row.field, 6.0f, 1e-4f);
        world.StepSeconds(0.25);
        EXPECT_NEAR(image.*row.field, 8.0f, 1e-5f);
        // The descriptor is dropped and the tween still runs. It starts from 2 and not from the
        // present 8, giving 2 + 4 * 0.1 = 2.4 after one frame.
        row.range(&image, glm::vec2(2.0f, 6.0f));
        EXPECT_EQ(image.*row.field, 8.0f);  // untouched until the first update
        world.Step();
        EXPECT_NEAR(image.*row.field, 2.4f, 1e-4f);
        world.StepSeconds(0.5);
        EXPECT_NEAR(image.*row.field, 6.0f, 1e-5f);
    }
}

TEST_F(TweenExtBasicImageTest, ColourAlphaFillAndOutlineColourForms) {
    image.color = glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(TweenExtProceduralImage::TweenAlpha(&image, glm::vec2(0.2f, 0.8f)).duration(), 1.0f);
    world.Step();
    EXPECT_NEAR(image.color.a, 0.23f, 1e-4f);
    EXPECT_EQ(image.color.r, 1.0f);
    world.StepSeconds(1.0);
    // The alpha and outline colour tweens overlap on purpose-separate properties: the image keeps
    // its red while its alpha falls to 0, and the outline turns green.
    TweenExtProceduralImage::TweenAlpha(&image, 0.0f);
    TweenExtProceduralImage::TweenOutline(&image, glm::vec4(0, 1, 0, 1));
    world.StepSeconds(1.0);
    EXPECT_EQ(image.color, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(image.outlineColor, glm::vec4(0, 1, 0, 1));
    TweenExtProceduralImage::TweenColor(&image, glm::vec4(0, 0, 1, 1));
    world.StepSeconds(1.0);
    EXPECT_EQ(image.color, glm::vec4(0, 0, 1, 1));
    image.SetFillAmount(1.0f);
    EXPECT_EQ(TweenExtProceduralImage::TweenFill(&image, 0.5f).duration(), 1.0f);
    world.StepSeconds(0.5);
    EXPECT_NEAR(image.fillAmount(), 0.75f, 1e-4f);
    // The previous fill tween still has half a second to run. It ends before this one does, so the
    // last value written comes from the range, whose end of 2 is limited to 1.
    TweenExtProceduralImage::TweenFill(&image, glm::vec2(0.0f, 2.0f));
    world.StepSeconds(1.0);
    EXPECT_EQ(image.fillAmount(), 1.0f);  // the image clamps
}

// This type has one cornerRadius member for all shapes, so the helper decides by shape whether to
// tween it. Pentagon counts as having no corners here, unlike in the record-based image.
TEST_F(TweenExtBasicImageTest, CornerRadiusOnlyForKindsWithCorners) {
    const struct {
        engine::ProceduralShape shape;
        bool corners;
    } rows[] = {
        {engine::ProceduralShape::None, false},     {engine::ProceduralShape::Circle, false},
        {engine::ProceduralShape::Triangle, true},  {engine::ProceduralShape::Rectangle, true},
        {engine::ProceduralShape::Pentagon, false}, {engine::ProceduralShape::StarPolygon, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.shape));
        image.shape = row.shape;
        // 1 lies outside the range 2 to 8, so a shape that is refused must still show 1 after the
        // wait, while the others reach 8.
        image.cornerRadius = 1.0f;
        EXPECT_EQ(
            static_cast<bool>(TweenExtProceduralImage::TweenCornerRadius(&image, glm::vec2(2.0f, 8.0f))),
            row.corners);
        world.StepSeconds(0.5);
        EXPECT_NEAR(image.cornerRadius, row.corners ? 8.0f : 1.0f, 1e-5f);
    }
}

}  // namespace
