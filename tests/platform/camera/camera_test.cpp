/*
 * Checks which camera counts as the main one, and that the conversions between world, viewport,
 * screen, rays and matrices agree with each other. Expected values come from the field of view and
 * the aspect by plain trigonometry, or from converting a point there and back. The size of the
 * screen is shared state that the camera reads, so the numbers here rest on its default of 1080 by
 * 1920.
 */
#include "platform/camera/camera.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "tests/support/test_world.h"
#include "tests/support/vector_near.h"

namespace engine {
namespace {

using engine::testing::IsNear;

class CameraTest : public ::testing::Test {
  protected:
    // The default tag makes the camera a candidate for Camera::main; passing another one makes a
    // camera that must be passed over.
    Camera& MakeCamera(const std::string& name, const std::string& tag = "MainCamera") {
        GameObject& g = world.Create(name);
        g.tag = tag;
        return g.AddComponent<Camera>();
    }

    // A camera somewhere off the origin, looking a little down and to the side.
    Camera& Tilted() {
        Camera& camera = MakeCamera("camera");
        camera.transform().SetLocalPosition({1, 2, -10});
        camera.transform().SetLocalEulerAngles({10, 20, 0});
        return camera;
    }

    TestWorld world;
};

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("untagged", "Untagged");
    Camera& disabled = MakeCamera("disabled");
    disabled.SetEnabled(false);
    Camera& hidden = MakeCamera("hidden");
    hidden.gameObject().SetActive(false);
    Camera& first = MakeCamera("first");
    Camera& second = MakeCamera("second");
    EXPECT_EQ(Camera::main(), &first);

    // `hidden` was made before `first`, so it takes the lead once active again: the order of
    // creation counts, not that of activation.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &hidden);
    DestroyImmediate(hidden.gameObject());
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
}

TEST_F(CameraTest, TheViewSpansTheVerticalFieldOfViewAndTheScreensAspect) {
    Camera& camera = MakeCamera("camera");
    const float up = std::tan(glm::radians(30.0f));  // half of the default 60 degrees
    // Half the width of the view at distance 1. The field of view is vertical, so the width
    // follows from the aspect: 0.577 * 1080 / 1920 = 0.325.
    const float side = up * 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 viewport;  // z: distance in front
        glm::vec3 world;
    };
    const std::vector<Case> cases = {
        {{0.5f, 0.5f, 4}, {0, 0, 4}},
        {{0.5f, 1.0f, 4}, {0, 4 * up, 4}},
        {{0.0f, 0.0f, 2}, {-2 * side, -2 * up, 2}},
        {{1.0f, 0.5f, 1}, {side, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(camera.ViewportToWorldPoint(c.viewport), IsNear(c.world, 1e-5f));
        EXPECT_THAT(camera.WorldToViewportPoint(c.world), IsNear(c.viewport, 1e-5f));
        // Screen points are viewport points times the size in pixels; z stays the distance in
        // front of the camera.
        EXPECT_THAT(camera.WorldToScreenPoint(c.world), IsNear(c.viewport * glm::vec3(1080, 1920, 1), 1e-3f));
    }
    Screen::SetResolution(1920, 1080);  // landscape: the same point sits nearer the middle
    // The half width is now up * 1920 / 1080, so `side` covers (9/16)^2 = 0.316 of it and lands at
    // 0.5 + 0.158 = 0.658 instead of at the edge.
    EXPECT_NEAR(camera.WorldToViewportPoint({side, 0, 1}).x,
                0.5f + 0.5f * (1080.0f / 1920.0f) * (1080.0f / 1920.0f), 1e-5f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripForAMovedCamera) {
    Camera& camera = Tilted();
    for (const glm::vec3 screen : {glm::vec3(540, 960, 5), glm::vec3(0, 0, 1), glm::vec3(1080, 300, 50)}) {
        const glm::vec3 world = camera.ScreenToWorldPoint(screen);
        // A screen point's z is measured along the camera's forward axis, not straight to the
        // point, hence the dot product. The two differ for pixels away from the middle.
        EXPECT_NEAR(glm::dot(world - camera.transform().position(), camera.transform().forward()), screen.z,
                    1e-4f);
        EXPECT_THAT(camera.WorldToScreenPoint(world), IsNear(screen, 2e-3f));
    }
}

TEST_F(CameraTest, AScreenRayStartsOnTheNearPlaneAndStaysOnItsPixel) {
    Camera& camera = Tilted();
    for (const glm::vec2 pixel : {glm::vec2(540, 960), glm::vec2(10, 1900), glm::vec2(1000, 40)}) {
        const Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-5f);
        for (float distance : {0.0f, 3.0f, 100.0f}) {
            // Points at several distances must fall on the same pixel, which tests the direction
            // as well as the origin.
            const glm::vec3 onScreen = camera.WorldToScreenPoint(ray.GetPoint(distance));
            EXPECT_NEAR(onScreen.x, pixel.x, 0.02f);
            EXPECT_NEAR(onScreen.y, pixel.y, 0.02f);
        }
    }
    const Ray middle = camera.ScreenPointToRay({540, 960});
    EXPECT_THAT(middle.direction, IsNear(camera.transform().forward(), 1e-5f));
}

TEST_F(CameraTest, TheMatricesAgreeWithTheViewportAndSpanTheClipPlanes) {
    Camera& camera = Tilted();
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200.0f;
    // Applied from right to left: world to camera space first, then the projection.
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    struct Case {
        glm::vec3 viewport;
        float depth;  // normalised device depth
    };
    // The first two cases lie on the near and far planes, where the depth is exactly -1 and 1. NAN
    // marks a case checked only for lying between them, as depth is not linear: distance 10
    // already gives about 0.905.
    for (const Case& c : {Case{{0.5f, 0.5f, 0.5f}, -1.0f}, Case{{0.2f, 0.9f, 200.0f}, 1.0f},
                          Case{{0.7f, 0.1f, 10.0f}, NAN}}) {
        const glm::vec4 clip = viewProjection * glm::vec4(camera.ViewportToWorldPoint(c.viewport), 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        // The projection puts the distance in front of the camera into w, which is what the
        // division above uses for perspective.
        EXPECT_NEAR(clip.w, c.viewport.z, 1e-3f);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, c.viewport.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, c.viewport.y, 1e-4f);
        if (!std::isnan(c.depth)) {
            EXPECT_NEAR(ndc.z, c.depth, 1e-4f);
        }
        EXPECT_GE(ndc.z, -1.0f - 1e-4f);
        EXPECT_LE(ndc.z, 1.0f + 1e-4f);
    }
}

class ScreenTest : public ::testing::Test {
  protected:
    TestWorld world;
};

TEST_F(ScreenTest, StartsAsAPortraitPhoneAndRefusesEmptySizes) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Screen::SetResolution(720, 1280);
    LogCapture log;
    Screen::SetResolution(0, 1280);
    EXPECT_TRUE(log.Contains("at least one pixel"));
    // The refused call must leave the earlier size whole, not take over the valid height alone.
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_FLOAT_EQ(Screen::aspect(), 720.0f / 1280.0f);
    // A restart of the world must also bring back the default size, or one test's resolution would
    // leak into the next.
    world.Restart();
    EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace
}  // namespace engine
