/*
 * Feeds presses, moves and releases into a simulated world and checks the overlay that follows the
 * pointer. A press shows ring, face and shadow at the touch, runs a burst on the ring and pushes
 * the face down onto the shadow. A release lifts the face after a short wait and hides the three
 * parts later, unless a new press comes first. The tests step through these timings from either
 * side, so the order and length of the steps matter.
 */
#include "game/gui/pointer_gui.h"

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/procedural_image.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace {

using engine::testing::IsNear;

using glm::vec3;

// Tolerances below depend on this frame length, because a value is first seen after one frame of
// its animation.
constexpr float kFrame = 0.01f;
const vec3 kLifted{0.0f, 40.0f, 0.0f};
const vec3 kPressed{0.0f, 0.0f, 0.0f};

class PointerGUITest : public ::testing::Test {
  protected:
    engine::TestWorld world{kFrame};
    PointerGUI* pointer = nullptr;
    engine::GameObject* ring = nullptr;
    engine::GameObject* face = nullptr;
    engine::GameObject* shadow = nullptr;
    engine::ProceduralImage* ringImage = nullptr;

    // The face must already stand at its lifted position, and the fields must be set, before the
    // step at the end, because the component takes its lifted position when it starts.
    void SetUp() override {
        engine::GameObject& root = world.Create("Pointer");
        ring = &Child(root, "Ring", vec3(0.0f));
        face = &Child(root, "Face", kLifted);
        shadow = &Child(root, "Shadow", kPressed);
        ringImage = &ring->AddComponent<engine::ProceduralImage>();
        ringImage->color = {1.0f, 1.0f, 1.0f, 1.0f};
        pointer = &root.AddComponent<PointerGUI>();
        pointer->clickGrow = ring;
        pointer->clickGrowImage = ringImage;
        pointer->fingerFace = face;
        pointer->fingerShadow = shadow;
        world.Step();  // starts: reads the lifted position
    }

    // Only the child is hidden. The root stays active, so the component on it can start and run
    // while nothing is visible.
    engine::GameObject& Child(engine::GameObject& root, const char* name, vec3 at) {
        engine::GameObject& child = world.Create(name);
        child.transform().SetParent(&root.transform());
        child.transform().SetLocalPosition(at);
        child.SetActive(false);  // authored hidden
        return child;
    }

    vec3 Overlay() const { return pointer->transform().position(); }
    // Local, so dragging the root does not disturb the fingertip checks.
    vec3 Fingertip() const { return face->transform().localPosition(); }
    bool Shown() const { return ring->activeSelf() && face->activeSelf() && shadow->activeSelf(); }
    // Not the negation of Shown(): with only some of the parts active, both return false.
    bool HiddenAll() const { return !ring->activeSelf() && !face->activeSelf() && !shadow->activeSelf(); }
};

TEST_F(PointerGUITest, APressJumpsToTheTouchAndPressesTheFingertipDown) {
    world.Down({300.0f, 400.0f});
    world.Step();
    EXPECT_THAT(Overlay(), IsNear(vec3{300.0f, 400.0f, 0.0f}, 5e-4f));
    EXPECT_TRUE(Shown());
    // The burst starts from its first values at once (and has run one frame of its 0.1 s).
    EXPECT_NEAR(ringImage->strokeWidth, 75.0f, 7.01f);
    // One 0.01 s frame is a tenth of the burst. At an even rate the stroke would go from 75 toward
    // 5 by 7, and the falloff from 26 toward 50 by 2.4; each tolerance adds 0.01 to that.
    EXPECT_NEAR(ringImage->falloff, 26.0f, 2.41f);
    EXPECT_EQ(ringImage->color, glm::vec4(1.0f));  // the colour waits 0.1 s
    world.StepSeconds(0.07);
    EXPECT_THAT(Fingertip(), IsNear(kPressed, 5e-4f));
    // 0.28 s after the press the 0.1 s burst is long over, so its end values are compared exactly.
    world.StepSeconds(0.2);
    EXPECT_EQ(ringImage->strokeWidth, 5.0f);
    EXPECT_EQ(ringImage->falloff, 50.0f);
}

TEST_F(PointerGUITest, APressAndReleaseInOneFrameStaysPressedUntilTheNextRelease) {
    world.Tap({100.0f, 100.0f});
    // Long enough for a lift and a hide to have finished, had the release in the same frame
    // counted.
    world.StepSeconds(2.0);
    EXPECT_TRUE(Shown());
    EXPECT_THAT(Fingertip(), IsNear(kPressed, 5e-4f));
    world.Up();  // not held: ignored by the input, so nothing lifts
    world.StepSeconds(2.0);
    EXPECT_TRUE(Shown());
}

TEST_F(PointerGUITest, AReleaseLiftsAfterItsDelayThenHidesTheOverlay) {
    world.Down({100.0f, 100.0f});
    world.Step();
    world.Up();
    world.Step();  // released on the frame after the press: the press is cut short
    const vec3 cutShort = Fingertip();
    // Still above the pressed height, so the lift has to start from a half-pressed fingertip.
    EXPECT_GT(cutShort.y, kPressed.y);
    world.StepSeconds(0.05);  // still within the lift's 0.06 s wait
    EXPECT_THAT(Fingertip(), IsNear(cutShort, 5e-4f));
    world.StepSeconds(0.23);  // lift done at 0.26 s
    EXPECT_THAT(Fingertip(), IsNear(kLifted, 5e-4f));
    EXPECT_TRUE(Shown());
    world.StepSeconds(0.55);  // 0.83 s
    EXPECT_TRUE(Shown());
    world.StepSeconds(0.06);  // 0.89 s
    EXPECT_TRUE(HiddenAll());
    // Hiding also clears the stroke, so nothing of the last burst is left on the ring.
    EXPECT_EQ(ringImage->strokeWidth, 0.0f);
}

TEST_F(PointerGUITest, APressDuringTheWaitCancelsTheHide) {
    world.Tap({100.0f, 100.0f});
    world.Step();
    world.Down({200.0f, 100.0f});
    world.Step();
    world.Up();
    // The hide falls between 0.83 and 0.89 s after a release, so a press at 0.5 s lands inside its
    // wait.
    world.StepSeconds(0.5);  // lifted; the hide waits
    world.Down({300.0f, 100.0f});
    world.Step();
    EXPECT_NEAR(ringImage->strokeWidth, 75.0f, 7.01f);  // the burst starts over
    // Runs past the moment the first hide was due; had it survived the press, the parts would be
    // gone by now.
    world.StepSeconds(1.0);
    EXPECT_TRUE(Shown());
    EXPECT_THAT(Fingertip(), IsNear(kPressed, 5e-4f));
}

TEST_F(PointerGUITest, HoldingDragsTheOverlayWithALag) {
    world.Down({100.0f, 100.0f});
    world.Step();
    world.StepSeconds(0.5);
    EXPECT_THAT(Overlay(), IsNear(vec3{100.0f, 100.0f, 0.0f}, 5e-4f));  // held still: stays put
    // Moves without a new press, so the overlay has to follow instead of jumping.
    engine::InputFeed::PointerMove({200.0f, 100.0f});
    world.StepSeconds(0.1);
    // A critically damped follow covers about 60 % of a step within one smooth time.
    EXPECT_GT(Overlay().x, 140.0f);
    EXPECT_LT(Overlay().x, 180.0f);
    world.StepSeconds(1.0);
    EXPECT_THAT(Overlay(), IsNear(vec3{200.0f, 100.0f, 0.0f}, 0.5f / 2));
}

// SetUp paints the ring opaque white and sets no colours on the component, so an alpha of zero
// here comes from the component's defaults. The samples fall about 0.16, 0.26 and 0.36 s after the
// press, then 0.1, 0.2 and 0.3 s after the release.
TEST_F(PointerGUITest, DefaultColoursKeepTheRingTransparent) {
    world.Down({100.0f, 100.0f});
    world.Step();
    world.StepSeconds(0.05);  // past the burst colour's wait from here on
    for (int i = 0; i < 3; ++i) {
        world.StepSeconds(0.1);
        EXPECT_EQ(ringImage->color.a, 0.0f) << "pressed, step " << i;
    }
    world.Up();
    for (int i = 0; i < 3; ++i) {
        world.StepSeconds(0.1);
        EXPECT_EQ(ringImage->color.a, 0.0f) << "released, step " << i;
    }
}

}  // namespace
