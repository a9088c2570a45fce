/*
 * Checks the dolly zoom relation on one virtual camera: StoreWidth records how wide the view is at
 * the framing distance, and afterwards setting either the distance or the field of view recomputes
 * the other so that this width stays the same. The width must be stored first, as the setters work
 * from it. Values that give no usable view must change nothing.
 */
#include "game/feedback/dolly_zoom.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/vcam/virtual_camera.h"
#include "tests/support/test_world.h"

namespace {

// Computes the visible width independently of the component: 2 * distance * tan(angle / 2), with
// the angle in degrees. For 60 degrees at distance 10 that is 20 * tan(30°), about 11.547.
float WidthOf(const engine::VirtualCamera& cam) {
    return 2.0f * cam.body.cameraDistance * std::tan(glm::radians(cam.lens.fieldOfView) / 2.0f);
}

class DollyZoomTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
    engine::GameObject& go = world.Create("Zoom Cam");
    engine::VirtualCamera& cam = go.AddComponent<engine::VirtualCamera>();
    DollyZoom& dolly = go.AddComponent<DollyZoom>();

    void SetUp() override {
        cam.lens = {60.0f, 0.5f, 300.0f};
        cam.body.cameraDistance = 10.0f;
    }
};

TEST_F(DollyZoomTest, StartingLeavesTheCameraAsAuthored) {
    // Merely running must not push the component's own field values onto the camera.
    world.Step(2);
    EXPECT_EQ(cam.lens.fieldOfView, 60.0f);
    EXPECT_EQ(cam.body.cameraDistance, 10.0f);
}

TEST_F(DollyZoomTest, StoreWidthTakesTheWidthOfTheViewAtTheFramingDistance) {
    dolly.StoreWidth();
    EXPECT_EQ(dolly.fieldOfView, 60.0f);
    EXPECT_EQ(dolly.distance, 10.0f);
    EXPECT_NEAR(dolly.width, 11.547f, 1e-3f);
}

TEST_F(DollyZoomTest, ChangingEitherValueKeepsTheStoredWidthAndTheRestOfTheLens) {
    dolly.StoreWidth();
    const float width = dolly.width;
    // Moving closer widens the angle: at distance 4 the same 11.547 needs about 110.6 degrees, at
    // 25 only about 26.
    for (float distance : {4.0f, 10.0f, 25.0f}) {
        SCOPED_TRACE(distance);
        dolly.SetDistance(distance);
        EXPECT_EQ(cam.body.cameraDistance, distance);
        EXPECT_NEAR(WidthOf(cam), width, 1e-3f);
        EXPECT_EQ(dolly.fieldOfView, cam.lens.fieldOfView);
    }
    // The other direction: 120 degrees brings the camera in to about 3.33, while 20 degrees sends
    // it out to about 32.7.
    for (float fieldOfView : {20.0f, 45.0f, 120.0f}) {
        SCOPED_TRACE(fieldOfView);
        dolly.SetFieldOfView(fieldOfView);
        EXPECT_EQ(cam.lens.fieldOfView, fieldOfView);
        EXPECT_NEAR(WidthOf(cam), width, 1e-3f);
        EXPECT_EQ(dolly.distance, cam.body.cameraDistance);
    }
    EXPECT_EQ(cam.lens.nearClipPlane, 0.5f);
    EXPECT_EQ(cam.lens.farClipPlane, 300.0f);
}

TEST_F(DollyZoomTest, ValuesWithoutAViewLeaveTheCameraAlone) {
    dolly.StoreWidth();
    struct Case {
        const char* name;
        bool fieldOfView;  // SetFieldOfView, or else SetDistance
        float value;
    };
    const std::vector<Case> cases = {
        {"no field of view", true, 0.0f},   {"a negative one", true, -30.0f},
        {"a straight angle", true, 180.0f}, {"no distance", false, 0.0f},
        {"a negative one", false, -2.0f},
    };
    // A zero angle would need an infinite distance, and at 180 degrees the half-angle tangent has
    // no finite value. One camera serves all cases, so a stray write would also show in the later
    // ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fieldOfView)
            dolly.SetFieldOfView(c.value);
        else
            dolly.SetDistance(c.value);
        EXPECT_EQ(cam.lens.fieldOfView, 60.0f);
        EXPECT_EQ(cam.body.cameraDistance, 10.0f);
    }
}

}  // namespace
